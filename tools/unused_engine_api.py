#!/usr/bin/env python3
"""Lists engine functions that nothing outside the engine calls.

Reads every function name declared in src/engine/**/*.h (not bridge/) and
counts where the name appears outside its own header and source: game code,
the app, servers, benches and fuzzers ("game"), other engine files, tests.
Prints the names no game code uses with the engine and test counts, then the
ones used nowhere at all (at most declared and defined in their own files),
which are candidates to remove (a helper used only inside its own header,
such as a template's, shows up there too: check before removing). A name shared by unrelated functions counts for
all of them, so the list errs on keeping things.

Usage: tools/unused_engine_api.py   (from the source tree's root)
"""
import re,os,subprocess,sys,collections
files=subprocess.check_output(['git','ls-files']).decode().split()
src=[f for f in files if f.endswith(('.h','.cpp','.hpp','.cc'))]
engine_h=[f for f in src if f.startswith('src/engine/') and f.endswith('.h') and not f.startswith('src/engine/bridge/')]
decl=re.compile(r'^\s*(?:template\s*<[^>]*>\s*)?(?:(?:static|virtual|inline|constexpr|explicit|friend|\[\[nodiscard\]\])\s+)*[\w:<>,\*&\s]*?[\w>\*&]\s+[\*&]?(\w+)\s*\(')
kw={'initial_suspend','final_suspend','get_return_object','return_void','unhandled_exception','if','for','while','switch','return','sizeof','operator','decltype','static_assert','alignof','noexcept','catch','defined','TEST','TEST_F'}
texts={f:open(f,errors='replace').read() for f in src}
def stem(f): return f.rsplit('.',1)[0]
names=collections.defaultdict(set)
for h in engine_h:
    for line in texts[h].split('\n'):
        if line.strip().startswith(('//','#','return','using')): continue
        m=decl.match(line)
        if m and m.group(1) not in kw and not m.group(1).isupper():
            names[m.group(1)].add(h)
out=[]
for n,hs in sorted(names.items()):
    w=re.compile(r'\b'+re.escape(n)+r'\b')
    own={stem(h) for h in hs}
    users={'game':0,'test':0,'engine':0}
    for f,t in texts.items():
        if stem(f) in own: continue
        c=len(w.findall(t))
        if not c: continue
        if f.startswith('tests/'): users['test']+=c
        elif f.startswith('src/engine/'): users['engine']+=c
        else: users['game']+=c
    if users['game']==0:
        out.append((n,users['engine'],users['test'],sorted(hs)))
for n,e,t,hs in out:
    print(f"{n:32} engine={e:3} tests={t:3}  {' '.join(hs)}")

print("=== dead (no user outside its own files, at most declared+defined there)")
for n,e,t,hs in out:
    if e or t: continue
    w=re.compile(r'\b'+re.escape(n)+r'\b')
    own=sum(len(w.findall(texts[f])) for f in src if stem(f) in {stem(h) for h in hs})
    if own<=2: print(f"DEAD {n:30} own={own} {' '.join(hs)}")
