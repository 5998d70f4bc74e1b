// 2,000 sprites of one sheet, each running an action, drawn offscreen at
// 540x960 through the Director; against a bare GL loop that draws the same
// quads from one vertex buffer.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "engine/media/Image.h"
#include "engine/media/ProgramCache.h"
#include "engine/media/ShaderProgram.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/SdlView.h"

namespace vex {
namespace {

constexpr int kSprites = 2000;

// Median of the per-frame wall times, in milliseconds.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Setup {
    std::unique_ptr<SdlView> view;
    std::string folder;
    std::string why;
};

Setup& setup() {
    static Setup s = [] {
        Setup out;
        out.view = SdlView::create(SdlView::Mode::Offscreen, kWidth, kHeight, &out.why);
        out.folder = "/tmp/vex_bench_render";
        ::mkdir(out.folder.c_str(), 0755);
        // A 128x128 sheet of sixteen 32x32 frames.
        Image sheet;
        std::vector<uint8_t> px(128 * 128 * 4);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                uint8_t* p = &px[(size_t(y) * 128 + x) * 4];
                int cell = (y / 32) * 4 + x / 32;
                p[0] = uint8_t(cell * 15);
                p[1] = uint8_t(255 - cell * 15);
                p[2] = uint8_t((x % 32) * 8);
                p[3] = (x % 32 < 2 || y % 32 < 2) ? 0 : 255;
            }
        sheet.assign(128, 128, px);
        sheet.savePng(out.folder + "/bench.png");
        std::string plist = "<plist><dict><key>frames</key><dict>";
        for (int i = 0; i < 16; ++i)
            plist += "<key>f" + std::to_string(i) + "</key><dict><key>frame</key><string>{{" +
                     std::to_string(i % 4 * 32) + "," + std::to_string(i / 4 * 32) +
                     "},{32,32}}</string></dict>";
        plist += "</dict><key>metadata</key><dict><key>textureFileName</key><string>bench.png</string></dict>"
                 "</dict></plist>";
        std::ofstream(out.folder + "/bench.plist") << plist;
        return out;
    }();
    return s;
}

// The scene: 2,000 sprites of the sheet, half turning, half sliding.
RefPtr<Scene> makeScene() {
    RefPtr<Scene> scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        RefPtr<Sprite> sp = Sprite::createWithSpriteFrameName("f" + std::to_string(i % 16));
        sp->setPosition(float(16 + (i * 37) % (kWidth - 32)), float(16 + (i * 53) % (kHeight - 32)));
        if (i % 2)
            sp->runAction(RepeatForever::create(RotateBy::create(1.f + float(i % 5), 360.f).get()).get());
        else
            sp->runAction(
                RepeatForever::create(
                    Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))}).get())
                    .get());
        scene->addChild(sp.get());
    }
    return scene;
}

bool startDirector(benchmark::State& state) {
    Setup& s = setup();
    if (!s.view) {
        state.SkipWithError(("no offscreen GL context: " + s.why).c_str());
        return false;
    }
    Director* d = Director::getInstance();
    d->reset();
    d->setRenderer(s.view->createRenderer());
    d->setGLView(s.view.get());
    d->setFrameSize(kWidth, kHeight);
    d->setDesignResolutionSize(kWidth, kHeight);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(s.folder + "/bench.plist");
    d->runWithScene(makeScene().get());
    d->drawFrame(1.f / 60);
    return true;
}

void stopDirector() {
    Director* d = Director::getInstance();
    d->reset();
    d->setGLView(nullptr);
    d->setRenderer(nullptr);
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
}

double engineFrame() {
    auto t0 = Clock::now();
    Director::getInstance()->drawFrame(1.f / 60);
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The same quads from one static vertex buffer, one draw call, nothing else.
class BareQuads {
public:
    BareQuads() {
        Setup& s = setup();
        _texture = TextureCache::getInstance().addImage(s.folder + "/bench.png");
        _program = ProgramCache::getInstance().getDefaultProgram();
        std::vector<QuadVertex> v;
        std::vector<uint16_t> idx;
        for (int i = 0; i < kSprites; ++i) {
            float x = float(16 + (i * 37) % (kWidth - 32)) - 16, y = float(16 + (i * 53) % (kHeight - 32)) - 16;
            int c = i % 16;
            float u0 = float(c % 4) / 4, v0 = float(c / 4) / 4, u1 = u0 + 0.25f, v1 = v0 + 0.25f;
            Color4B w(255, 255, 255, 255);
            uint16_t b = uint16_t(v.size());
            v.push_back({x, y, w, u0, v1});
            v.push_back({x + 32, y, w, u1, v1});
            v.push_back({x, y + 32, w, u0, v0});
            v.push_back({x + 32, y + 32, w, u1, v0});
            for (uint16_t k : {0, 1, 2, 2, 1, 3}) idx.push_back(uint16_t(b + k));
        }
        _count = GLsizei(idx.size());
        glGenBuffers(2, _buffers);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(QuadVertex)), v.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    }
    ~BareQuads() { glDeleteBuffers(2, _buffers); }

    double frame() {
        auto t0 = Clock::now();
        const float mvp[16] = {2.f / kWidth, 0, 0, 0, 0, 2.f / kHeight, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(_program->getProgram());
        glUniformMatrix4fv(_program->getMvpLocation(), 1, GL_FALSE, mvp);
        glUniform1i(_program->getTextureLocation(), 0);
        glBindTexture(GL_TEXTURE_2D, _texture->getName());
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(12));
        glDrawElements(GL_TRIANGLES, _count, GL_UNSIGNED_SHORT, nullptr);
        setup().view->swapBuffers();
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }

private:
    Texture2D* _texture = nullptr;
    ShaderProgram* _program = nullptr;
    GLuint _buffers[2] = {0, 0};
    GLsizei _count = 0;
};

void BM_SpritesWithActions(benchmark::State& state) {
    if (!startDirector(state)) return;
    std::vector<double> times;
    for (auto _ : state) times.push_back(engineFrame());
    state.counters["median_ms"] = median(times);
    state.counters["draw_calls"] = double(Director::getInstance()->getRenderer()->getDrawCalls());
    state.counters["sprites"] = kSprites;
    stopDirector();
}
BENCHMARK(BM_SpritesWithActions)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_BareGlQuads(benchmark::State& state) {
    Setup& s = setup();
    if (!s.view) {
        state.SkipWithError(("no offscreen GL context: " + s.why).c_str());
        return;
    }
    std::vector<double> times;
    {
        BareQuads bare;
        for (auto _ : state) times.push_back(bare.frame());
    }
    state.counters["median_ms"] = median(times);
    state.counters["draw_calls"] = 1;
    TextureCache::getInstance().removeAllTextures();
}
BENCHMARK(BM_BareGlQuads)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// One engine frame and one bare frame per iteration, so a busy machine
// slows both alike; reports the ratio of their medians.
void BM_EngineOverBareRatio(benchmark::State& state) {
    if (!startDirector(state)) return;
    std::vector<double> engine, bare;
    {
        BareQuads quads;
        for (auto _ : state) {
            engine.push_back(engineFrame());
            bare.push_back(quads.frame());
        }
    }
    state.counters["engine_median_ms"] = median(engine);
    state.counters["bare_median_ms"] = median(bare);
    state.counters["ratio"] = median(bare) > 0 ? median(engine) / median(bare) : 0;
    state.counters["draw_calls"] = double(Director::getInstance()->getRenderer()->getDrawCalls());
    stopDirector();
}
BENCHMARK(BM_EngineOverBareRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
}  // namespace vex

BENCHMARK_MAIN();
