/*
 * Holds the text as UTF-8 and shows it through two child labels, one for the text and one for the
 * placeholder. Text is changed through setText, insertText and deleteBackward, which store the new
 * text within the limit and then call refresh to bring the labels in line. The touch listener
 * exists from onEnter to onExit, and a touch that both begins and ends inside the box takes the
 * director's text focus.
 */
#include "engine/media/EditBox.h"

#include <nlohmann/json.hpp>

#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/media/Label.h"

namespace vex {

namespace {
// UTF-8 continuation bytes look like 10xxxxxx; any other byte starts a code point. "é" is C3 A9
// and so counts once.
bool isLeadByte(unsigned char c) { return (c & 0xC0) != 0x80; }
}  // namespace

RefPtr<EditBox> EditBox::create(const Size& size, const std::string& fontName, float fontSize) {
    return RefPtr<EditBox>(new EditBox(size, fontName, fontSize));
}

EditBox::EditBox(const Size& size, const std::string& fontName, float fontSize) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    RefPtr<Label> label = Label::createWithSystemFont("", fontName, fontSize);
    label->setAnchorPoint(Vec2(0.f, 0.5f));
    label->setPosition(0.f, size.height / 2);
    addChild(label.get(), 1);
    // A plain pointer: once the local RefPtr is gone this class holds no reference of its own, so
    // the label has to stay among the children.
    _label = label.get();
    RefPtr<Label> placeholder = Label::createWithSystemFont("", fontName, fontSize);
    placeholder->setAnchorPoint(Vec2(0.f, 0.5f));
    placeholder->setPosition(0.f, size.height / 2);
    placeholder->setColor(Color3B(160, 160, 160));
    addChild(placeholder.get(), 1);
    _placeholder = placeholder.get();
    refresh();
}

// attachWithIME does not ask for a running node, so the focus can still be held here without
// onExit having released it.
EditBox::~EditBox() { Director::getInstance()->releaseTextFocus(this); }

int EditBox::characterCount(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) n += isLeadByte(c);
    return n;
}

std::string EditBox::firstCharacters(const std::string& text, int n) {
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Stops at the lead byte of the code point after the n-th, so no character is split. For
        // "aéb" and n = 2 the cut falls at 'b', byte 3, and leaves "aé".
        if (isLeadByte(static_cast<unsigned char>(text[i])) && seen++ == n) return text.substr(0, i);
    }
    return text;
}

void EditBox::setText(const std::string& text) {
    _text = _maxLength > 0 ? firstCharacters(text, _maxLength) : text;
    refresh();
}

void EditBox::setMaxLength(int characters) {
    _maxLength = characters > 0 ? characters : 0;
    // Cuts the present text to the new limit. The argument is _text itself, but setText builds a
    // separate string before it assigns.
    setText(_text);
}

void EditBox::setPlaceHolder(const std::string& text) {
    _placeholder->setString(text);
    refresh();
}

void EditBox::setPlaceholderFontSize(float size) { _placeholder->setFontSize(size); }
void EditBox::setFontColor(const Color3B& color) { _label->setColor(color); }
void EditBox::setPlaceholderFontColor(const Color3B& color) { _placeholder->setColor(color); }

void EditBox::attachWithIME() { Director::getInstance()->setTextFocus(this); }
void EditBox::detachWithIME() { Director::getInstance()->releaseTextFocus(this); }
bool EditBox::isFocused() const { return Director::getInstance()->getTextFocus() == this; }

void EditBox::insertText(const std::string& text) {
    if (_maxLength <= 0) {
        _text += text;
    } else {
        // With a limit of 5 and "abc" present there is room for 2, so inserting "xyz" adds "xy".
        const int room = _maxLength - characterCount(_text);
        if (room <= 0) return;
        _text += firstCharacters(text, room);
    }
    refresh();
}

void EditBox::deleteBackward() {
    if (_text.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a whole code point goes at once.
    size_t i = _text.size() - 1;
    while (i > 0 && !isLeadByte(static_cast<unsigned char>(_text[i]))) --i;
    _text.erase(i);
    refresh();
}

void EditBox::refresh() {
    _label->setString(_text);
    _placeholder->setVisible(_text.empty());
    // A long text shows its end, as a phone's entry field does.
    const float width = getContentSize().width;
    // The label is anchored at its left edge: a text 130 wide in a box 100 wide is put at -30,
    // which brings its end to the box's right edge.
    const float shown = _label->getContentSize().width * _label->getScaleX();
    _label->setPositionX(shown > width ? width - shown : 0.f);
}

void EditBox::onEnter() {
    Node::onEnter();
    _listener = EventListenerTouchOneByOne::create();
    // The box owns the listener, so a strong reference in its callbacks would form a cycle and
    // neither would be freed.
    WeakRef<EditBox> weak(this);
    _listener->onTouchBegan = [weak](Touch* t, Event*) {
        RefPtr<EditBox> self = weak.lock();
        if (!self) return false;
        const Vec2 p = self->convertToNodeSpace(t->getLocation());
        return Rect(0.f, 0.f, self->getContentSize().width, self->getContentSize().height).containsPoint(p);
    };
    _listener->onTouchEnded = [weak](Touch* t, Event*) {
        RefPtr<EditBox> self = weak.lock();
        if (!self) return;
        const Vec2 p = self->convertToNodeSpace(t->getLocation());
        // Tested again because the finger may have left the box since the touch began.
        if (Rect(0.f, 0.f, self->getContentSize().width, self->getContentSize().height).containsPoint(p))
            self->attachWithIME();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void EditBox::onExit() {
    detachWithIME();
    if (_listener) Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
    _listener = nullptr;
    Node::onExit();
}

void EditBox::dumpExtra(nlohmann::json& entry) const {
    Node::dumpExtra(entry);
    entry["focused"] = isFocused();
    entry["maxLength"] = _maxLength;
}

}  // namespace vex
