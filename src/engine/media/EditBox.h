#pragma once
// A one-line text entry: shows its text (or a placeholder while empty) in a
// box, takes the keyboard focus when tapped and keeps at most a number of
// characters (UTF-8 code points). Typed text beyond that is dropped.
#include <string>

#include "engine/core/event/EventListener.h"
#include "engine/core/event/TextInputTarget.h"
#include "engine/core/scene/Node.h"

namespace vex {

class Label;

class EditBox : public Node, public TextInputTarget {
public:
    static RefPtr<EditBox> create(const Size& size, const std::string& fontName, float fontSize);

    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    // 0: no limit. A longer text present is cut to it.
    void setMaxLength(int characters);
    int getMaxLength() const { return _maxLength; }
    void setPlaceHolder(const std::string& text);
    void setPlaceholderFontSize(float size);
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);

    // Takes the keyboard focus, or gives it back.
    void attachWithIME();
    void detachWithIME();
    bool isFocused() const;

    void insertText(const std::string& text) override;
    void deleteBackward() override;

    // Code points in a UTF-8 text.
    static int characterCount(const std::string& text);
    // The first n code points of a UTF-8 text.
    static std::string firstCharacters(const std::string& text, int n);

    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "EditBox"; }
    const std::string* dumpText() const override { return &_text; }
    void dumpExtra(nlohmann::json& entry) const override;

protected:
    EditBox(const Size& size, const std::string& fontName, float fontSize);
    ~EditBox() override;

private:
    void refresh();

    std::string _text;
    int _maxLength = 0;
    Label* _label = nullptr;
    Label* _placeholder = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
