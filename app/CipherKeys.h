#ifndef ZAV_APP_CIPHERKEYS_H
#define ZAV_APP_CIPHERKEYS_H

// The cipher keys (GB::s_key1 for cards, GB::s_key2 for files) live in the desktop's credential
// store, which is asked for them only once they are needed: asking it can start a D-Bus session
// where none runs, which a start on its way to the login or to the main window must not wait for.
// ZAVApp::LoadConfig leaves them unread; the first reader of a card number or a web order, and
// the options dialog, read them here, and a store that cannot be read is told then.
namespace CipherKeys
{
// Reads both keys from the store, once after each LoadConfig; afterwards, and when no
// LoadConfig came before, it leaves them as they are.
void Read();
} // namespace CipherKeys

#endif
