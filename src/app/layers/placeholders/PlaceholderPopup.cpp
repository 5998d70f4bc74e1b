#include "app/layers/placeholders/PlaceholderPopup.h"

#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "engine/core/scene/LayerColor.h"

namespace vex {

RefPtr<PlaceholderPopup> PlaceholderPopup::create(const std::string& screen, int tag, nlohmann::json args,
                                                  bool curtain) {
    return RefPtr<PlaceholderPopup>(new PlaceholderPopup(screen, tag, std::move(args), curtain));
}

PlaceholderPopup::PlaceholderPopup(const std::string& screen, int tag, nlohmann::json args, bool curtain)
    : _screen(screen), _args(std::move(args)), _curtain(curtain) {
    if (tag != -1) setTag(tag);
    const Size size(240.f, 160.f);
    setContentSize(size);
    auto panel = LayerColor::create(Color4B(40, 60, 90, 255), size.width, size.height);
    addChild(panel.get());
    auto title = MyLabel::create(screen, "", 36);
    title->setPosition(size.width / 2, size.height - 30.f);
    addChild(title.get());
    auto close = NodeButton::create(LayerColor::create(Color4B(200, 80, 60, 255), 40.f, 40.f).get(), true);
    close->setTag(CLOSE_BUTTON_TAG);
    close->setPosition(size.width - 26.f, size.height - 26.f);
    WeakRef<PlaceholderPopup> weak(this);
    close->setTouchEndCallBack([weak] {
        if (RefPtr<PlaceholderPopup> self = weak.lock()) self->closeLayer();
    });
    _closeButton = close.get();
    addChild(close.get());
}

void PlaceholderPopup::CloseFunc() {
    ++_closeCount;
    if (_curtain) customManager().decLayerGray();
}

void PlaceholderPopup::dumpExtra(nlohmann::json& entry) const {
    layerPop::dumpExtra(entry);
    entry["placeholder"] = _screen;
    entry["args"] = _args;
}

}  // namespace vex
