/*
 * Maps object codes to image names and builds board objects and icons from them. Both lookups end
 * in makeSprite, which draws on the manager's resource key when there is one, while getObject
 * first asks the armature manager. The name tables start empty, so initNameArray has to run on
 * each new instance before codes can be found.
 */
#include "app/GameManager/ObjectManager.h"

#include <memory>

#include "app/GameManager/ArmatureManager.h"
#include "engine/core/base/Log.h"
#include "libs/LibsGlobals.h"
#include "libs/resource/ResourceManager.h"
#include "libs/resource/ResourceName.h"

namespace vex {

namespace {
std::unique_ptr<ObjectManager>& slot() {
    static std::unique_ptr<ObjectManager> instance;
    return instance;
}

// Gives null while there is no resource manager; makeSprite then creates sprites directly, and a
// later resetKey can still obtain a key.
RefPtr<ResourceKey> newKey() {
    auto& manager = libs().ResourceManager;
    return manager ? manager->createResourceKey() : nullptr;
}

// The manager is given the raw pointer, so the reference is dropped only after the release. A null
// key is accepted, which lets onCleanup be followed by resetKey.
void releaseKey(RefPtr<ResourceKey>& key) {
    auto& manager = libs().ResourceManager;
    if (key && manager) manager->releaseResourceKey(key.get());
    key = nullptr;
}
}  // namespace

ObjectManager& objectManager() {
    if (!slot()) slot() = std::make_unique<ObjectManager>();
    return *slot();
}

void installObjectManager() { slot() = std::make_unique<ObjectManager>(); }

ObjectManager::ObjectManager() : _resKey(newKey()) {}

ObjectManager::~ObjectManager() = default;

// The two tables do not cover the same codes: 13 has only an icon entry, while 66 and 67 have only
// object entries. A code added to one is not found through the other. Calling this again replaces
// both tables whole.
void ObjectManager::initNameArray() {
    using R = ResourceName;
    _objectArray = {
        {-1, R::S},         {0, R::K},          {1, R::ANIMAL01},    {2, R::ANIMAL02},    {3, R::ANIMAL03},
        {4, R::ANIMAL04},   {5, R::ANIMAL05},   {6, R::ANIMAL06},    {7, R::ANIMAL08},    {8, R::CABBAGE},
        {9, R::BACKBUBBLE}, {10, R::GRASS},     {11, R::S},          {12, R::S},          {14, R::RAT},
        {15, R::CARROT},    {16, R::BOX},       {17, R::S},          {18, R::ICONMIXTURE}, {19, R::FEN},
        {20, R::NET},       {21, R::CANDY},     {22, R::STICK1},     {23, R::STREAK},     {24, R::FISH},
        {25, R::WATER1},    {26, R::POOL1},     {27, R::ICE0},       {28, R::COINBLOCK},  {29, R::GAMECOIN},
        {30, R::HAT},       {32, R::CLOUDOBJ},  {34, R::R},          {66, R::PUMPKIN},    {67, R::PUMP},
        {75, R::STICK2},    {76, R::STICK3},    {78, R::STREAK1},    {79, R::STREAK2},    {81, R::FISH1},
        {82, R::FISH2},     {83, R::FISH3},     {85, R::WATER2},     {86, R::POOL2},      {89, R::ICE1},
        {90, R::ICE2},      {91, R::ICE3},      {92, R::ICE4},       {94, R::WATER3},
    };
    _iconArray = {
        {-1, R::S},           {0, R::S},          {1, R::ICONCAT},     {2, R::ICONDOG},       {3, R::ICONOX},
        {4, R::ICONRABBIT},   {5, R::ICONDUCK},   {6, R::ICONPIG},     {7, R::ICONTURKEY},    {8, R::ICONCABBAGE},
        {9, R::ICONBUBBLE},   {10, R::ICONGRASS}, {11, R::S},          {12, R::S},            {13, R::ICONSPIDERNET},
        {14, R::ICONRAT},     {15, R::ICONCARROT}, {16, R::BOX},       {17, R::S},            {18, R::ICONMIXTURE},
        {19, R::S},           {20, R::NET},       {21, R::S},          {22, R::STICK1},       {23, R::S},
        {24, R::FISH},        {25, R::WATER1},    {26, R::POOL1},      {27, R::ICE0},         {28, R::COINBLOCK},
        {29, R::GAMECOIN},    {30, R::HAT},       {32, R::CLOUDOBJ},   {34, R::S},            {75, R::STICK2},
        {76, R::STICK3},      {78, R::STREAK1},   {79, R::STREAK2},    {81, R::FISH1},        {82, R::FISH2},
        {83, R::FISH3},       {85, R::WATER2},    {86, R::POOL2},      {89, R::ICE1},         {90, R::ICE2},
        {91, R::ICE3},        {92, R::ICE4},      {94, R::WATER3},
    };
}

std::string ObjectManager::getObjName(int code) const {
    // Uses find and not operator[], which would add an empty entry for each unknown code and does
    // not work in a const method.
    auto it = _objectArray.find(code);
    return it == _objectArray.end() ? "" : it->second;
}

std::string ObjectManager::getIconObjName(int code) const {
    auto it = _iconArray.find(code);
    return it == _iconArray.end() ? "" : it->second;
}

RefPtr<Sprite> ObjectManager::makeSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    // The resource manager is checked on each call as well as the key, since it may have gone
    // after the key was made.
    if (_resKey && libs().ResourceManager) return _resKey->getSprite(name);
    return Sprite::create(name);
}

RefPtr<Node> ObjectManager::getObject(int code) {
    // An armature name takes precedence over the object table. Code 13, if it has no armature
    // name, gets "" from getObjName and so ends as null.
    if (!armatureManager().getOriginName(code).empty()) return armatureManager().getArmature(code);
    return makeSprite(getObjName(code));
}

RefPtr<Sprite> ObjectManager::getIconObject(int code) {
    RefPtr<Sprite> sprite = makeSprite(getIconObjName(code));
    if (sprite) sprite->setScale(0.5f);
    return sprite;
}

// Only detaches the node; the code is ignored and nothing is put into a pool here.
void ObjectManager::recycleObject(Node* node, int code) {
    (void)code;
    if (node) node->removeFromParent();
}

// The old key is released before the new one is requested, so the two are not held together.
// Sprites made afterwards go through the new key.
void ObjectManager::resetKey() {
    releaseKey(_resKey);
    _resKey = newKey();
}

// Leaves the key null, so a makeSprite after this falls back to direct creation until resetKey is
// called.
void ObjectManager::onCleanup() { releaseKey(_resKey); }

}  // namespace vex
