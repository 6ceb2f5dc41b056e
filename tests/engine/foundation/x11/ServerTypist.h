// Types through the X server's test extension as a typing tool types: a letter on a key of the server's keyboard
// map is typed on that key, Shift held for the key's second level; any other letter is bound alone, by its Unicode
// keysym, to a spare key, which is pressed without Shift, released and unbound before the program reads its events.
// Apart from the tests, so that Xlib's names stay out of the engine's.
#pragma once

#include <memory>

namespace TestSupport {

class ServerTypist
{
public:
    ServerTypist();  // connects to $DISPLAY; the keyboard focus follows the pointer from then on
    ~ServerTypist(); // Caps Lock goes off with the typist

    bool Ready() const; // a connection, the test extension and a spare key
    // A spare key is unbound once the stand-in has read the presses from the server; false when it has not within 2 s.
    bool Type(char32_t letter);
    void LockCapitals(bool locked); // Caps Lock on or off for the letters typed from then on

private:
    struct Server;
    std::unique_ptr<Server> m_server;
};

} // namespace TestSupport
