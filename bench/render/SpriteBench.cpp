// The renderer's own cost: 2,000 small sprites of one sheet, each running an
// action, drawn offscreen through the Director, alternated frame by frame
// with a bare GL loop that does the same work by hand (moves the same
// quads, turns them with the same transforms, uploads the vertices each
// frame, clears as the renderer does, one draw call). The quads are 4x4
// pixels so that fill does not hide the engine's work. Reports wall time
// and the main thread's CPU time of each.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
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
constexpr int kQuad = 4;  // pixels a side
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kStep = 1.f / 60;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall and main-thread CPU time of one frame, in milliseconds.
struct Times {
    double wall = 0;
    double cpu = 0;
};

class Stopwatch {
public:
    Stopwatch() : _wall(std::chrono::steady_clock::now()), _cpu(threadCpu()) {}
    Times stop() const {
        Times t;
        t.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _wall).count();
        t.cpu = (threadCpu() - _cpu) * 1e3;
        return t;
    }

private:
    static double threadCpu() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    }
    std::chrono::steady_clock::time_point _wall;
    double _cpu;
};

struct Setup {
    std::unique_ptr<SdlView> view;
    std::string folder;
    std::string why;

    Setup() = default;
    Setup(Setup&& o) noexcept
        : view(std::move(o.view)), folder(std::exchange(o.folder, {})), why(std::move(o.why)) {}
    // The scratch sheet goes with the run.
    ~Setup() {
        if (folder.empty()) return;
        ::unlink((folder + "/bench.png").c_str());
        ::unlink((folder + "/bench.plist").c_str());
        ::rmdir(folder.c_str());
    }
};

Setup& setup() {
    static Setup s = [] {
        Setup out;
        out.view = SdlView::create(SdlView::Mode::Offscreen, kWidth, kHeight, &out.why);
        out.folder = "/tmp/vex_bench_render_" + std::to_string(::getpid());
        ::mkdir(out.folder.c_str(), 0755);
        // A 16x16 sheet of sixteen 4x4 frames.
        constexpr int side = kQuad * 4;
        Image sheet;
        std::vector<uint8_t> px(side * side * 4);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                uint8_t* p = &px[(size_t(y) * side + x) * 4];
                int cell = (y / kQuad) * 4 + x / kQuad;
                p[0] = uint8_t(cell * 15);
                p[1] = uint8_t(255 - cell * 15);
                p[2] = uint8_t((x % kQuad) * 60);
                p[3] = 255;
            }
        sheet.assign(side, side, px);
        sheet.savePng(out.folder + "/bench.png");
        std::string plist = "<plist><dict><key>frames</key><dict>";
        for (int i = 0; i < 16; ++i)
            plist += "<key>f" + std::to_string(i) + "</key><dict><key>frame</key><string>{{" +
                     std::to_string(i % 4 * kQuad) + "," + std::to_string(i / 4 * kQuad) + "},{" +
                     std::to_string(kQuad) + "," + std::to_string(kQuad) + "}}</string></dict>";
        plist += "</dict><key>metadata</key><dict><key>textureFileName</key><string>bench.png</string></dict>"
                 "</dict></plist>";
        std::ofstream(out.folder + "/bench.plist") << plist;
        return out;
    }();
    return s;
}

// Where sprite i starts, and how it moves: odd ones turn once in 1..5 s,
// even ones slide 10 points right and back each second.
Vec2 startOf(int i) { return Vec2(float(8 + (i * 37) % (kWidth - 16)), float(8 + (i * 53) % (kHeight - 16))); }
float turnSeconds(int i) { return 1.f + float(i % 5); }

RefPtr<Scene> makeScene() {
    RefPtr<Scene> scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        RefPtr<Sprite> sp = Sprite::createWithSpriteFrameName("f" + std::to_string(i % 16));
        sp->setPosition(startOf(i));
        if (i % 2)
            sp->runAction(RepeatForever::create(RotateBy::create(turnSeconds(i), 360.f).get()).get());
        else
            sp->runAction(
                RepeatForever::create(
                    Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))}).get())
                    .get());
        scene->addChild(sp.get());
    }
    return scene;
}

GlRenderer* startDirector(benchmark::State& state) {
    Setup& s = setup();
    if (!s.view) {
        state.SkipWithError(("no offscreen GL context: " + s.why).c_str());
        return nullptr;
    }
    Director* d = Director::getInstance();
    d->reset();
    std::unique_ptr<GlRenderer> renderer = s.view->createRenderer();
    GlRenderer* raw = renderer.get();
    d->setRenderer(std::move(renderer));
    d->setGLView(s.view.get());
    d->setFrameSize(kWidth, kHeight);
    d->setDesignResolutionSize(kWidth, kHeight);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(s.folder + "/bench.plist");
    d->runWithScene(makeScene().get());
    d->drawFrame(kStep);
    return raw;
}

void stopDirector() {
    Director* d = Director::getInstance();
    d->reset();
    d->setGLView(nullptr);
    d->setRenderer(nullptr);
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
}

// The offscreen view finishes the frame's GL work in its swap, so both
// loops wait for the driver alike.
Times engineFrame() {
    Stopwatch watch;
    Director::getInstance()->drawFrame(kStep);
    return watch.stop();
}

// The same frame by hand: the sprites' state advanced as their actions
// would, each quad's corners through its own transform into one vertex
// array, uploaded each frame, the renderer's two clears, one draw call.
class BareQuads {
public:
    explicit BareQuads(GlRenderer& renderer) : _renderer(renderer) {
        Setup& s = setup();
        Texture2D* texture = TextureCache::getInstance().addImage(s.folder + "/bench.png");
        ShaderProgram* program = ProgramCache::getInstance().getDefaultProgram();
        _textureName = renderer.getTextureName(texture->getHandle());
        _programName = renderer.getProgramName(program->getHandle());
        _mvpLocation = program->getMvpLocation();
        _textureLocation = program->getUniformLocation("u_texture");
        _quads.resize(kSprites);
        for (int i = 0; i < kSprites; ++i) _quads[i].start = startOf(i);
        _vertices.resize(size_t(kSprites) * 4);
        std::vector<uint16_t> idx;
        for (int q = 0; q < kSprites; ++q) {
            uint16_t b = uint16_t(q * 4);
            for (uint16_t k : {0, 1, 2, 2, 1, 3}) idx.push_back(uint16_t(b + k));
        }
        _count = GLsizei(idx.size());
        glGenBuffers(2, _buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    }
    ~BareQuads() { glDeleteBuffers(2, _buffers); }

    Times frame() {
        Stopwatch watch;
        _time += kStep;
        for (int i = 0; i < kSprites; ++i) {
            Quad& q = _quads[i];
            float x = q.start.x, y = q.start.y, angle = 0;
            if (i % 2) {
                angle = std::fmod(_time / turnSeconds(i), 1.f) * 6.2831853f;
            } else {
                float t = std::fmod(_time, 1.f);
                x += 10.f * (t < 0.5f ? t * 2 : 2 - t * 2);
            }
            // Node transform: translate, rotate (clockwise), anchor at the centre.
            float c = std::cos(angle), s = -std::sin(angle);
            float h = kQuad * 0.5f;
            const float cx[4] = {-h, h, -h, h}, cy[4] = {-h, -h, h, h};
            const int cell = i % 16;
            float u0 = float(cell % 4) / 4, v0 = float(cell / 4) / 4, u1 = u0 + 0.25f, v1 = v0 + 0.25f;
            const float us[4] = {u0, u1, u0, u1}, vs[4] = {v1, v1, v0, v0};
            QuadVertex* v = &_vertices[size_t(i) * 4];
            for (int k = 0; k < 4; ++k) {
                v[k].x = x + cx[k] * c - cy[k] * s;
                v[k].y = y + cx[k] * s + cy[k] * c;
                v[k].color = Color4B(255, 255, 255, 255);
                v[k].u = us[k];
                v[k].v = vs[k];
            }
        }
        const float mvp[16] = {2.f / kWidth, 0, 0, 0, 0, 2.f / kHeight, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, kWidth, kHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_STENCIL_TEST);
        glUseProgram(_programName);
        glUniformMatrix4fv(_mvpLocation, 1, GL_FALSE, mvp);
        glUniform1i(_textureLocation, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _textureName);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertices.size() * sizeof(QuadVertex)), _vertices.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(12));
        glDrawElements(GL_TRIANGLES, _count, GL_UNSIGNED_SHORT, nullptr);
        glDisable(GL_SCISSOR_TEST);
        setup().view->swapBuffers();
        return watch.stop();
    }

private:
    struct Quad {
        Vec2 start;
    };

    GlRenderer& _renderer;
    GLuint _textureName = 0;
    GLuint _programName = 0;
    GLint _mvpLocation = -1;
    GLint _textureLocation = -1;
    std::vector<Quad> _quads;
    std::vector<QuadVertex> _vertices;
    GLuint _buffers[2] = {0, 0};
    GLsizei _count = 0;
    float _time = 0;
};

// One engine frame and one bare frame per iteration, so a busy machine
// slows both alike; the ratios of the medians are the figures with goals.
void BM_EngineAgainstBareGl(benchmark::State& state) {
    GlRenderer* renderer = startDirector(state);
    if (!renderer) return;
    std::vector<double> engineWall, engineCpu, bareWall, bareCpu;
    {
        BareQuads bare(*renderer);
        for (int i = 0; i < 30; ++i) {  // both settle
            engineFrame();
            bare.frame();
        }
        for (auto _ : state) {
            Times e = engineFrame();
            Times b = bare.frame();
            engineWall.push_back(e.wall);
            engineCpu.push_back(e.cpu);
            bareWall.push_back(b.wall);
            bareCpu.push_back(b.cpu);
        }
    }
    double ew = median(engineWall), ec = median(engineCpu), bw = median(bareWall), bc = median(bareCpu);
    state.counters["engine_wall_ms"] = ew;
    state.counters["engine_cpu_ms"] = ec;
    state.counters["bare_wall_ms"] = bw;
    state.counters["bare_cpu_ms"] = bc;
    state.counters["wall_ratio"] = bw > 0 ? ew / bw : 0;
    state.counters["cpu_ratio"] = bc > 0 ? ec / bc : 0;
    state.counters["draw_calls"] = double(Director::getInstance()->getRenderer()->getDrawCalls());
    state.counters["sprites"] = kSprites;
    stopDirector();
}
BENCHMARK(BM_EngineAgainstBareGl)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
}  // namespace vex

BENCHMARK_MAIN();
