/*
 * Keeps one Entry per target, found through _byTarget, with a slot for each of its actions, and
 * steps them all once per update. Removal only empties slots or marks entries dead; compact sweeps
 * them out, and never during update, so the indices and Entry pointers held there stay valid
 * whatever an action does. Swept entries and their map nodes go to spare lists, from which
 * addAction draws before it allocates. beginFrame advances _tick, which tells actions added in the
 * current frame from older ones.
 */
#include "engine/core/action/ActionManager.h"

#include <algorithm>

#include "engine/core/action/Action.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Node.h"

namespace vex {

namespace {
// Targets with actions at once and actions per target that a busy screen
// reaches: kept ready so that its frames take no block.
constexpr size_t READY_TARGETS = 512;
constexpr size_t READY_SLOTS = 8;
}  // namespace

ActionManager::ActionManager() {
    _entries.reserve(READY_TARGETS);
    _spareEntries.reserve(READY_TARGETS);
    _spareNodes.reserve(READY_TARGETS);
    _byTarget.reserve(READY_TARGETS);
    // Builds the spares up front. The map can give out a node only after an insert, hence the
    // emplace and extract; the keys 1 to 512 are never dereferenced.
    for (size_t i = 0; i < READY_TARGETS; ++i) {
        auto* entry = new Entry{nullptr, {}, false, true};
        entry->slots.reserve(READY_SLOTS);
        _spareEntries.push_back(entry);
        // A map node made under a key no node has and taken out again.
        const Node* key = reinterpret_cast<const Node*>(i + 1);
        _byTarget.emplace(key, nullptr);
        _spareNodes.push_back(_byTarget.extract(key));
    }
}

ActionManager::~ActionManager() {
    // compact returns at once while _inUpdate is set, so the flag is cleared first. After compact
    // the entries are in _spareEntries, and the loop there frees them.
    _inUpdate = false;
    removeAllActions();
    compact();
    for (Entry* e : _spareEntries) delete e;
}

// extract unlinks the node without freeing it, so addAction can give it a new key later.
void ActionManager::forget(const Node* target) {
    auto it = _byTarget.find(target);
    if (it != _byTarget.end()) _spareNodes.push_back(_byTarget.extract(it));
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->getTarget()) {
        Log::warn("runAction: the action is already running");
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        // The paused argument counts only when the target gets a new entry; an existing entry
        // keeps its own state.
        if (_spareEntries.empty()) {
            entry = new Entry{target, {}, paused, false};
            entry->slots.reserve(READY_SLOTS);
        } else {
            entry = _spareEntries.back();
            _spareEntries.pop_back();
            entry->target = target;
            entry->paused = paused;
            entry->dead = false;
        }
        _entries.push_back(entry);
        if (_spareNodes.empty()) {
            _byTarget[target] = entry;
        } else {
            auto node = std::move(_spareNodes.back());
            _spareNodes.pop_back();
            node.key() = target;
            node.mapped() = entry;
            _byTarget.insert(std::move(node));
        }
    }
    // Must come before the push_back, which would otherwise allocate a larger block as soon as the
    // list is full.
    if (entry->slots.size() == entry->slots.capacity()) takeRoomyList(*entry);
    action->retain();
    // A tick of 0 matches no frame, because beginFrame increments _tick before any step. An action
    // added between frames therefore steps in the next update.
    entry->slots.push_back(Slot{action, (_inUpdate || _frameOpen) ? _tick : 0});
    // Last, so that the action is already retained and listed if its start removes it or adds
    // others.
    action->startWithTarget(target);
}

// The slots are copied into the larger list and the two lists are swapped. With 8 full slots and
// spares of 16 and 32, the entry gets 32 and that spare keeps the list of 8. Slots copy as plain
// pointers, so no reference count changes. If no spare has more room, push_back grows the list.
void ActionManager::takeRoomyList(Entry& entry) {
    Entry* roomiest = nullptr;
    for (Entry* spare : _spareEntries)
        if (spare->slots.capacity() > entry.slots.size() &&
            (!roomiest || spare->slots.capacity() > roomiest->slots.capacity()))
            roomiest = spare;
    if (!roomiest) return;
    roomiest->slots.assign(entry.slots.begin(), entry.slots.end());
    std::swap(roomiest->slots, entry.slots);
    roomiest->slots.clear();
}

// The slot stays in place as null, since update may be walking the list by index. It is emptied
// before release, which may destroy the action. A slot already empty is left alone, so removing
// twice releases once.
void ActionManager::removeAt(Entry& entry, size_t index) {
    Action* action = entry.slots[index].action;
    if (!action) return;
    entry.slots[index].action = nullptr;
    // Dropped without its stop effects; it may be run again.
    action->_target = nullptr;
    action->release();
    _needsCompact = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // removeAt leaves the original target set, so an action that no longer runs may still lead to
    // an entry; the search by pointer then finds nothing.
    Entry* entry = find(action->getOriginalTarget());
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i)
        if (entry->slots[i].action == action) {
            removeAt(*entry, i);
            break;
        }
    if (!_inUpdate) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        Action* a = entry->slots[i].action;
        if (a && a->getTag() == tag) {
            removeAt(*entry, i);
            break;
        }
    }
    if (!_inUpdate) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        Action* a = entry->slots[i].action;
        if (a && a->getTag() == tag) removeAt(*entry, i);
    }
    if (!_inUpdate) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    // Forgotten and marked dead before any action is released, so an action added for this target
    // from then on gets a new entry instead of joining this one.
    forget(target);
    entry->dead = true;
    for (size_t i = 0; i < entry->slots.size(); ++i) removeAt(*entry, i);
    _needsCompact = true;
    if (!_inUpdate) compact();
}

void ActionManager::removeAllActions() {
    // The targets are copied first, because each removal outside update compacts _entries and
    // would break a loop over it.
    std::vector<Node*> targets;
    for (Entry* e : _entries)
        if (!e->dead) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return nullptr;
    for (const Slot& s : entry->slots)
        if (s.action && s.action->getTag() == tag) return s.action;
    // The result is not retained for the caller, so it may dangle once the action is removed.
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return 0;
    int count = 0;
    for (const Slot& s : entry->slots)
        if (s.action) ++count;
    return count;
}

int ActionManager::getNumberOfRunningActions() const {
    int count = 0;
    for (const Entry* e : _entries)
        if (!e->dead)
            for (const Slot& s : e->slots)
                if (s.action) ++count;
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    // The pause lives in the entry, so pausing a target without actions leaves no trace; addAction
    // is told the state instead.
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::beginFrame() {
    // Further calls in one frame change nothing until update closes it, so _tick rises once per
    // frame. If it goes from 4 to 5, an action added after that carries 5, is skipped by this
    // update and first steps at 6.
    if (_frameOpen) return;
    ++_tick;
    _frameOpen = true;
}

void ActionManager::update(float dt) {
    beginFrame();
    _inUpdate = true;
    // n is fixed here: entries appended by running actions wait for the next frame. A prefetch is
    // only a hint and does not fault, even on a null or stale address.
    for (size_t i = 0, n = _entries.size(); i < n; ++i) {
        // The entries, their slots, actions and targets lie apart in the
        // heap: fetch the next ones' while this one runs.
        if (i + 3 < n) __builtin_prefetch(_entries[i + 3]);
        if (i + 2 < n) {
            const Entry* ahead = _entries[i + 2];
            __builtin_prefetch(ahead->slots.data());
            __builtin_prefetch(ahead->target);
        }
        if (i + 1 < n) {
            const Entry* next = _entries[i + 1];
            if (!next->slots.empty()) __builtin_prefetch(next->slots.front().action);
        }
        Entry* entry = _entries[i];
        if (entry->dead || entry->paused) continue;
        Node* target = entry->target;
        // An action may drop the last reference to its own target, so the target is held until its
        // slots are done.
        target->retain();
        // Size and slots are read afresh each time, as a step may add actions and so move or swap
        // the list.
        for (size_t j = 0; j < entry->slots.size(); ++j) {
            Action* action = entry->slots[j].action;
            if (!action || entry->slots[j].tick == _tick) continue;
            // Keeps the action alive if its step removes it. Its address can't be reused meanwhile
            // either, so the pointer comparisons below are reliable.
            action->retain();
            try {
                action->step(dt);
            } catch (...) {
                // A step that throws is reported, and the action keeps its slot, so it is stepped
                // again next frame unless it is done.
                ErrorHandler::reportCurrentException();
            }
            // The step may have removed the action, its target or everything.
            if (!entry->dead && entry->slots[j].action == action && action->isDone()) {
                try {
                    action->stop();
                } catch (...) {
                    ErrorHandler::reportCurrentException();
                }
                // stop may have removed the action already, in which case the slot no longer holds
                // it.
                if (entry->slots[j].action == action) removeAt(*entry, j);
            }
            action->release();
            // A pause or removal made by one action takes effect at once for the target's
            // remaining ones.
            if (entry->dead || entry->paused) break;
        }
        target->release();
    }
    _inUpdate = false;
    _frameOpen = false;
    if (_needsCompact) compact();
}

void ActionManager::compact() {
    if (_inUpdate) return;
    _needsCompact = false;
    for (Entry* e : _entries) {
        auto& slots = e->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.action; }),
                    slots.end());
        // Entries already dead were forgotten when they were marked. Forgetting them again could
        // take out the look-up of a newer entry for the same target.
        if (slots.empty() && !e->dead) {
            e->dead = true;
            forget(e->target);
        }
    }
    // The predicate also files the entry as a spare; remove_if calls it exactly once per element,
    // so no entry is filed twice.
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [this](Entry* e) {
                                      if (!e->dead) return false;
                                      e->slots.clear();
                                      // New targets take spares from the back: grown
                                      // lists wait at the front for a target that fills
                                      // its own.
                                      if (e->slots.capacity() > READY_SLOTS)
                                          _spareEntries.insert(_spareEntries.begin(), e);
                                      else
                                          _spareEntries.push_back(e);
                                      return true;
                                  }),
                   _entries.end());
}

}  // namespace vex
