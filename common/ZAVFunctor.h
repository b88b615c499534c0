#pragma once

// A per-row callback that a list applies to the selected rows, or to every row.
class ZAVFunctor
{
public:
    virtual ~ZAVFunctor() = default;
    virtual void operator()(int row) = 0;
    virtual void Call(int row) = 0;
};

// Binds an object and one of its member functions taking a row index.
template <class T>
class ZAVTempFunctor : public ZAVFunctor
{
public:
    typedef void (T::*Method)(int row);

    ZAVTempFunctor(T* object, Method method) : m_object(object), m_method(method) {}

    void operator()(int row) override { (m_object->*m_method)(row); }
    void Call(int row) override { (m_object->*m_method)(row); }

private:
    T* m_object;
    Method m_method;
};
