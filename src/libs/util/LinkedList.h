#pragma once
// Doubly linked list with the ends head and tail; callers walk it themselves
// from head along next and may unlink the node they stand on with removeNode,
// which hands back the node that followed. Nodes are shared, so a node a
// caller still holds stays valid after it is unlinked.
#include <memory>
#include <stdexcept>
#include <utility>

namespace vex {

// A value counts as missing when it is a null pointer or a null handle.
template <typename T>
bool linkedListValueMissing(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        return value == nullptr;
    } else if constexpr (requires { value.get(); }) {
        return value.get() == nullptr;
    } else {
        return false;
    }
}

template <typename T>
class LinkedList {
public:
    struct Node {
        T value;
        std::weak_ptr<Node> prev;
        std::shared_ptr<Node> next;
        explicit Node(T v) : value(std::move(v)) {}
    };
    using NodePtr = std::shared_ptr<Node>;

    NodePtr head;
    NodePtr tail;

    LinkedList() = default;
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    ~LinkedList() { removeAll(); }

    void pushToFront(T value) {
        if (linkedListValueMissing(value)) return;
        auto node = std::make_shared<Node>(std::move(value));
        node->next = head;
        if (head) head->prev = node;
        head = node;
        if (!tail) tail = node;
    }

    void pushToBack(T value) {
        if (linkedListValueMissing(value)) return;
        auto node = std::make_shared<Node>(std::move(value));
        node->prev = tail;
        if (tail) tail->next = node;
        tail = node;
        if (!head) head = node;
    }

    // Throws std::out_of_range("list is empty") on an empty list.
    T popFront() {
        if (!head) throw std::out_of_range("list is empty");
        NodePtr node = head;
        if (head == tail) {
            head.reset();
            tail.reset();
        } else {
            head = node->next;
            head->prev.reset();
        }
        return node->value;
    }

    T popBack() {
        if (!tail) throw std::out_of_range("list is empty");
        NodePtr node = tail;
        if (head == tail) {
            head.reset();
            tail.reset();
        } else {
            tail = node->prev.lock();
            tail->next.reset();
        }
        return node->value;
    }

    // Unlinks a node of this list and returns the node after it. Taken by
    // value: the caller may pass head or tail itself.
    NodePtr removeNode(NodePtr node) {
        if (!node || !contains(node)) return nullptr;
        NodePtr next = node->next;
        NodePtr prev = node->prev.lock();
        if (node == head) head = next;
        if (node == tail) tail = prev;
        if (prev) prev->next = next;
        if (next) next->prev = prev;
        return next;
    }

    bool isEmpty() const { return !head && !tail; }

    // Forgets every node; the chain is cut so nodes never keep each other.
    void removeAll() {
        NodePtr node = head;
        head.reset();
        tail.reset();
        while (node) {
            NodePtr next = std::move(node->next);
            node->next.reset();
            node = std::move(next);
        }
    }

    int size() const {
        int n = 0;
        for (NodePtr node = head; node; node = node->next) ++n;
        return n;
    }

private:
    bool contains(const NodePtr& node) const {
        for (NodePtr n = head; n; n = n->next)
            if (n == node) return true;
        return false;
    }
};

}  // namespace vex
