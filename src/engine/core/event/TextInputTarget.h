#pragma once
// What takes typed text: the focused text box. The director hands it the
// text of the keyboard (or of the script driver) while it holds the focus.
#include <string>

namespace vex {

class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    // UTF-8 text as typed; the target keeps what fits.
    virtual void insertText(const std::string& text) = 0;
    // Removes the last character.
    virtual void deleteBackward() = 0;
};

}  // namespace vex
