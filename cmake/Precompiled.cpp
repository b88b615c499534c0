// The object that carries the shared precompiled headers (cmake/Precompiled.h).
