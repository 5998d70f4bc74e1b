# Writes src/libs/resource/ResourceName.h and ResourceConfig from the asset
# manifest. Run from the repository root after changing the manifest, then
# commit both files; the asset tests fail when they drift apart.
import json
m=json.load(open('data/assets/manifest.json'))
consts=[]; images=[]; plists=[]
for e in m['images']:
    images.append((e['path'], e.get('sheet'))); consts.append((e['id'], e['path']))
for e in m['atlases']:
    images.append((e['path'], None)); consts.append((e['id'], e['path']))
for e in m.get('sheets', []):
    plists.append((e['id'], e['image'])); images.append((e['image'], None))
for e in m['armatureFiles']:
    f=e['file']; base=f"images/animals/flaAnimal/{f}_output/{f}_output"
    plists.append((base+'.plist', base+'.png')); images.append((base+'.png', None)); consts.append((e['id'], base+'.plist'))
spines=[]
for e in m['skeletons']:
    spines.append(e['path']); consts.append((e['id'], e['path']))
sounds=[(e['id'], e['music']) for e in m['sounds']]
for e in m['audioNames']: consts.append((e['id'], e['path']))
soundIds={s for s,_ in sounds}
extra=[v for n,v in consts if n.startswith('AUDIO_') and v not in soundIds]
names=[l.split()[1] for l in open('data/assets/names.txt') if l.split() and l.split()[0] in ('image','atlas','sheet','spine','audio_id','other')]
missing=[n for n in names if n not in {c[0] for c in consts}]
print('missing', missing, 'extra', extra)
assert len({c[0] for c in consts})==len(consts)
consts.sort()
h=['#pragma once',
'// Ids of the game\'s artwork, sheets, sounds and skeletal data sets, as the',
'// asset manifest (data/assets/manifest.json) names them; each is an entry of',
'// the app-wide resource table ResourceConfig.',
'namespace vex {','','struct ResourceName {']
for n,v in consts: h.append(f'    static constexpr const char* {n} = "{v}";')
h+=['};','','}  // namespace vex','']
open('src/libs/resource/ResourceName.h','w').write('\n'.join(h))
seen=set(); imgs=[]
for i in images:
    if i[0] in seen: continue
    seen.add(i[0]); imgs.append(i)
c=['#include "libs/resource/ResourceConfig.h"','','namespace vex {','',
'// Generated from the asset manifest; keep the two in step.',
'const ResourceTable& ResourceConfig::get() {','    static const ResourceTable table = [] {','        ResourceTable t;','        t.root = "images";',
'        const char* const images[] = {']
for i,p in imgs:
    if p is None: c.append(f'            "{i}",')
c+=['        };','        for (const char* id : images) t.addImage(id);']
fr=[(i,p) for i,p in imgs if p is not None]
if fr:
    c+=['        const struct {','            const char* id;','            const char* sheet;','        } frames[] = {']
    for i,p in fr: c.append(f'            {{"{i}", "{p}"}},')
    c+=['        };','        for (const auto& frame : frames) t.addFrame(frame.id, frame.sheet);']
c+=['        const struct {','            const char* id;','            const char* image;','        } sheets[] = {']
for i,p in plists: c.append(f'            {{"{i}", "{p}"}},')
c+=['        };','        for (const auto& sheet : sheets) t.addPlist(sheet.id, sheet.image);','        const char* const spines[] = {']
for s in spines: c.append(f'            "{s}",')
c+=['        };','        for (const char* id : spines) t.addSpine(id);','        const struct {','            const char* id;','            bool isMusic;','        } sounds[] = {']
for s,mu in sounds: c.append(f'            {{"{s}", {"true" if mu else "false"}}},')
for s in extra: c.append(f'            {{"{s}", true}},')
c+=['        };','        for (const auto& sound : sounds) t.addAudio(sound.id, sound.isMusic);','        return t;','    }();','    return table;','}','','}  // namespace vex','']
open('src/libs/resource/ResourceConfig.cpp','w').write('\n'.join(c))
print(len(imgs), len(plists), len(spines), len(sounds))
