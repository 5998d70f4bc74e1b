#pragma once
// Events the EventDispatcher delivers: touches, keys and named custom events.
#include <any>
#include <string>

namespace vex {

class Node;
class Touch;

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;

    Type getType() const { return _type; }
    // Stops delivery to the remaining listeners.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called (null for fixed-priority ones).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { Began, Moved, Ended, Cancelled };

    EventTouch(EventCode code, Touch* touch) : Event(Type::Touch), _code(code), _touch(touch) {}
    EventCode getEventCode() const { return _code; }
    Touch* getTouch() const { return _touch; }

private:
    EventCode _code;
    Touch* _touch;
};

class EventKeyboard : public Event {
public:
    enum class KeyCode { None, Back, Menu, Escape, Enter, Space };

    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), _key(key), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _key; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _key;
    bool _pressed;
};

// A named event with an optional payload, delivered synchronously.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name, std::any payload = {})
        : Event(Type::Custom), _name(name), _payload(std::move(payload)) {}
    const std::string& getEventName() const { return _name; }
    const std::any& getUserData() const { return _payload; }

private:
    std::string _name;
    std::any _payload;
};

}  // namespace vex
