/*
 * Stores any copyable void() callable behind one fixed-size object by type erasure. _buf holds
 * either the callable itself or a pointer to it on the heap, and _ops points to the function table
 * for that type and storage. A null _ops means empty, and then _buf must not be read.
 */
#pragma once
// A void() callable like std::function<void()>, with room for 48 bytes of
// captures in place: a lambda holding a pointer and two shared or weak
// pointers is stored without a heap block. Larger callables go to the heap.
// An empty std::function or a null function pointer makes an empty callback;
// calling an empty callback does nothing.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace vex {

class InlineCallback {
public:
    static constexpr std::size_t CAPACITY = 48;

    InlineCallback() = default;
    InlineCallback(std::nullptr_t) {}

    // InlineCallback itself is excluded, or copying from a non-const one would pick this template
    // and wrap the callback in another. Move-only callables do not compile, since each table also
    // needs a copy function.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineCallback> && std::is_invocable_r_v<void, D&>>>
    InlineCallback(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_same_v<D, std::function<void()>>) {
            if (!f) return;
        }
        if constexpr (fitsInPlace<D>()) {
            ::new (static_cast<void*>(_buf)) D(std::forward<F>(f));
            _ops = &inPlaceOps<D>;
        } else {
            *reinterpret_cast<D**>(_buf) = new D(std::forward<F>(f));
            _ops = &onHeapOps<D>;
        }
    }

    InlineCallback(const InlineCallback& other) : _ops(other._ops) {
        if (_ops) _ops->copy(other._buf, _buf);
    }
    InlineCallback(InlineCallback&& other) noexcept : _ops(other._ops) {
        if (_ops) {
            _ops->move(other._buf, _buf);
            // The move function has already destroyed or handed over the source's content, so the
            // source must become empty, or its destructor would release it a second time.
            other._ops = nullptr;
        }
    }
    // The copy is made first, so if copying the callable throws, this object keeps its old one.
    InlineCallback& operator=(const InlineCallback& other) {
        if (this != &other) {
            InlineCallback copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    InlineCallback& operator=(InlineCallback&& other) noexcept {
        if (this != &other) {
            reset();
            if (other._ops) {
                other._ops->move(other._buf, _buf);
                _ops = other._ops;
                other._ops = nullptr;
            }
        }
        return *this;
    }
    InlineCallback& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    ~InlineCallback() { reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    void operator()() const {
        // A const callback can still run a mutable lambda, whose changes to its captures persist
        // between calls.
        if (_ops) _ops->invoke(const_cast<unsigned char*>(_buf));
    }
    void reset() {
        if (_ops) {
            _ops->destroy(_buf);
            _ops = nullptr;
        }
    }

private:
    // Both copy and move write to raw storage: `to` must not hold a live callable, which is why
    // assignment calls reset() first.
    struct Ops {
        void (*invoke)(void* self);
        void (*copy)(const void* from, void* to);
        // Leaves `from` destroyed.
        void (*move)(void* from, void* to);
        void (*destroy)(void* self);
    };

    template <class D>
    static constexpr bool fitsInPlace() {
        // Moving has to be noexcept here because the move constructor and move assignment are; a
        // callable that may throw goes to the heap, where a move only copies the pointer. Exactly
        // 48 bytes still fit.
        return sizeof(D) <= CAPACITY && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }

    template <class D>
    static constexpr Ops inPlaceOps = {
        [](void* self) { (*static_cast<D*>(self))(); },
        [](const void* from, void* to) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* from, void* to) {
            D* f = static_cast<D*>(from);
            ::new (to) D(std::move(*f));
            f->~D();
        },
        [](void* self) { static_cast<D*>(self)->~D(); },
    };

    template <class D>
    static constexpr Ops onHeapOps = {
        [](void* self) { (**static_cast<D**>(self))(); },
        [](const void* from, void* to) { *static_cast<D**>(to) = new D(**static_cast<D* const*>(from)); },
        [](void* from, void* to) { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* self) { delete *static_cast<D**>(self); },
    };

    alignas(std::max_align_t) unsigned char _buf[CAPACITY];
    const Ops* _ops = nullptr;
};

}  // namespace vex
