#pragma once
// Runs the actions of every target. Actions are retained while they run.
// Actions and targets may be stopped or removed from inside any action.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vex {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts action on target; a paused target's actions wait.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);     // the first with that tag
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    int getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Actions added between beginFrame and the end of update first step in
    // the next frame (the Director opens the frame before anything runs).
    void beginFrame();
    // One frame: every running action steps by dt.
    void update(float dt);

private:
    struct Slot {
        Action* action;  // null once removed; dropped after the frame
        uint64_t tick;   // the frame it was added in, while that frame ran
    };
    struct Entry {
        Node* target;
        std::vector<Slot> slots;
        bool paused;
        bool dead;
    };

    Entry* find(const Node* target) const;
    void removeAt(Entry& entry, size_t index);
    // A full list of slots swaps with the roomiest spare one, when that has
    // more room: the capacities once grown serve whichever target needs them.
    void takeRoomyList(Entry& entry);
    void compact();
    // The target's look-up goes; its map node is kept for the next target.
    void forget(const Node* target);

    std::vector<Entry*> _entries;
    std::unordered_map<const Node*, Entry*> _byTarget;
    // Entries and map nodes of targets whose actions have all ended, kept
    // so that a target that gets actions again takes no new block.
    std::vector<Entry*> _spareEntries;
    std::vector<std::unordered_map<const Node*, Entry*>::node_type> _spareNodes;
    uint64_t _tick = 0;
    bool _inUpdate = false;
    bool _frameOpen = false;
    bool _needsCompact = false;
};

}  // namespace vex
