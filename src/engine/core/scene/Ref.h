/*
 * Counts owners inside the object itself and lets weak handles watch it without owning it. RefPtr
 * pairs a retain with a release for the pointer it holds, while WeakRef keeps the WeakControl that
 * the object allocates when its first weak handle is made, and checks alive there before giving
 * out the pointer. The counts are plain integers without a lock, so threads that share an object
 * or its handles must synchronise themselves.
 */
#pragma once
// Intrusive reference counting. A new object starts at count 0; the first
// RefPtr (or retain) owns it. release() deletes the object at count 0.
// WeakRef<T> is a handle that turns null once the object is gone.
#include <cstddef>
#include <utility>

namespace vex {

// Shared between an object and its weak handles; outlives the object while
// a handle holds it.
struct WeakControl {
    bool alive = true;
    unsigned handles = 0;
};

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++_referenceCount; }
    void release();
    unsigned getReferenceCount() const { return _referenceCount; }

    // For WeakRef only.
    WeakControl* weakControl();
    static void dropWeakHandle(WeakControl* control);

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned _referenceCount = 0;
    WeakControl* _weak = nullptr;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // The count lives in the object, so building several RefPtrs from the same raw pointer is
    // fine: they share one count.
    RefPtr(T* object) : _object(object) { if (_object) _object->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(other._object) { other._object = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { if (_object) _object->release(); }

    RefPtr& operator=(const RefPtr& other) { reset(other._object); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            // The new pointer is stored before the old object is released, because release may run
            // a destructor that reaches this RefPtr again.
            T* old = _object;
            _object = other._object;
            other._object = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) { reset(object); return *this; }
    template <class U>
    RefPtr& operator=(const RefPtr<U>& other) { reset(other.get()); return *this; }

    void reset(T* object = nullptr) {
        // Retain comes first: for p.reset(p.get()) at count 1, releasing first would delete the
        // object, whereas this order goes 1, 2, 1.
        if (object) object->retain();
        T* old = _object;
        _object = object;
        if (old) old->release();
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    operator T*() const { return _object; }
    explicit operator bool() const { return _object != nullptr; }

private:
    T* _object = nullptr;
};

template <class T, class... Args>
RefPtr<T> make(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) { assign(object); }
    WeakRef(const RefPtr<T>& object) { assign(object.get()); }
    WeakRef(const WeakRef& other) : _object(other._object), _control(other._control) {
        // Counted even when the object is already gone, since this copy still reads the control
        // block.
        if (_control) ++_control->handles;
    }
    WeakRef& operator=(const WeakRef& other) {
        if (this != &other) {
            drop();
            _object = other._object;
            _control = other._control;
            if (_control) ++_control->handles;
        }
        return *this;
    }
    ~WeakRef() { drop(); }

    // The object, or null once it has been deleted.
    T* get() const { return (_control && _control->alive) ? _object : nullptr; }
    // Hold the returned RefPtr while using the object; a bare get() does not keep it from being
    // deleted.
    RefPtr<T> lock() const { return RefPtr<T>(get()); }
    explicit operator bool() const { return get() != nullptr; }

private:
    // Called from constructors only, so there is no earlier control block to drop first.
    void assign(T* object) {
        if (!object) return;
        _object = object;
        _control = static_cast<Ref*>(object)->weakControl();
        ++_control->handles;
    }
    void drop() {
        WeakControl* control = _control;
        _control = nullptr;
        _object = nullptr;
        if (control) Ref::dropWeakHandle(control);
    }

    T* _object = nullptr;
    WeakControl* _control = nullptr;
};

}  // namespace vex
