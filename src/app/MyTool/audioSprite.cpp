/*
 * An on/off switch for music or sound effects, made of two knob buttons over a track, of which one
 * shows at a time. Releasing the visible knob calls setState with the opposite of isOn, and
 * setState swaps the knobs, stores the setting and, for music, starts or pauses playback. The
 * resource key taken in the constructor is given back once, by cleanup or by the destructor,
 * whichever comes first.
 */
#include "app/MyTool/audioSprite.h"

#include "app/AppGlobals.h"
#include "app/GameManager/AudioManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Settings.h"
#include "app/MyTool/PanelArt.h"
#include "libs/LibsGlobals.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceManager.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
float ss() { return static_cast<float>(Screen::getScaleRatio()); }
}  // namespace

RefPtr<audioSprite> audioSprite::create(int kind) { return RefPtr<audioSprite>(new audioSprite(kind)); }

audioSprite::audioSprite(int kind) : type(kind) {
    // Without a resource manager the key stays null, and makeSprite then returns plain nodes.
    if (auto& resources = libs().ResourceManager) _resKey = resources->createResourceKey();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(110.f * ss(), 54.f * ss()));

    RefPtr<Node> track = makeSprite(_resKey.get(), ResourceName::ON_OFF_BACK);
    addChild(track.get());
    LayoutUtil::layoutParentCenter(track.get());
    _track = track.get();
    auto text = MyLabel::create(localizedText(LocalizationKeys::on_off), "", 26);
    track->addChild(text.get());
    LayoutUtil::layoutParentCenter(text.get());

    auto knob = [this](const char* circle, const char* icon) {
        RefPtr<Node> picture = makeSprite(_resKey.get(), circle);
        RefPtr<Node> mark = makeSprite(_resKey.get(), icon);
        picture->addChild(mark.get());
        LayoutUtil::layoutParentCenter(mark.get());
        auto button = NodeButton::create(picture.get(), true);
        button->setSwallow(true);
        // The button is a child of this switch, so a strong reference in its callback would form a
        // cycle and neither would be freed.
        WeakRef<audioSprite> weak(this);
        button->setTouchEndCallBack([weak] {
            if (RefPtr<audioSprite> self = weak.lock()) self->setState(!self->isOn);
        });
        addChild(button.get());
        // The plain pointer stays valid because the child list owns the button.
        return button.get();
    };
    bool sound = type == SOUND;
    _on = knob(ResourceName::GREENCIRCLE, sound ? ResourceName::SOUND1 : ResourceName::AUDIOEFFECT1);
    _off = knob(ResourceName::REDCIRCLE, sound ? ResourceName::SOUND2 : ResourceName::AUDIOEFFECT2);
    Settings& settings = vex::settings();
    // Must come after both knobs exist, since setState uses both. It runs in full here, so
    // creating a music switch with music enabled also asks for the screen's music.
    setState(sound ? settings.isSoundEnabled() : settings.isMusicEnabled());
}

audioSprite::~audioSprite() { releaseKey(); }

void audioSprite::releaseKey() {
    if (!_resKey) return;
    // Moving the key out first leaves the member null, so the destructor's call after cleanup
    // returns early and the key is not released twice.
    RefPtr<ResourceKey> key = std::move(_resKey);
    _resKey = nullptr;
    if (auto& resources = libs().ResourceManager) resources->releaseResourceKey(key.get());
}

void audioSprite::cleanup() {
    Node::cleanup();
    releaseKey();
}

// Can be called again with the same state: it writes the setting and lays out the shown knob each
// time.
void audioSprite::setState(bool on) {
    isOn = on;
    Settings& settings = vex::settings();
    if (on) {
        _off->setVisible(false);
        _on->setVisible(true);
        LayoutUtil::layoutLeft(_on, _track, _on->getContentSize().width - 6.f * ss(), 0.f);
        if (type == MUSIC) {
            settings.enableMusic(true);
            audioManager().playAudioByKey(AudioManager::musicKeyForScreen());
        } else {
            settings.enableSound(true);
        }
    } else {
        _on->setVisible(false);
        _off->setVisible(true);
        LayoutUtil::layoutRight(_off, _track, -(_off->getContentSize().width - 16.f * ss()), 0.f);
        if (type == MUSIC) {
            settings.enableMusic(false);
            // Pauses the music; switching on goes through playAudioByKey with the key for the
            // current screen.
            audioManager().pauseBgm();
        } else {
            settings.enableSound(false);
        }
    }
}

Rect audioSprite::getSelfBoundingBox() const {
    return Rect(0.f, 0.f, getContentSize().width, getContentSize().height);
}

bool audioSprite::isInButton(const Vec2& worldPoint) const {
    // The box starts at the switch's own origin, so the world point is brought into that space
    // first.
    return getSelfBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace vex
