#pragma once
// The round count badge: a back picture with digits over it; it hides
// itself at 0.
#include "engine/core/scene/Node.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class circleSprite : public Node {
public:
    // The key supplies both pictures and stays the owner's.
    static RefPtr<circleSprite> create(ResourceKey* key);
    void setInfoNum(int n);
    const std::string& shownText() const { return _text; }
    const char* typeName() const override { return "circleSprite"; }

protected:
    explicit circleSprite(ResourceKey* key);

private:
    Node* _back = nullptr;
    Node* _label = nullptr;
    std::string _text = "/";
};

}  // namespace vex
