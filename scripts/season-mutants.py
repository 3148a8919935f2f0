#!/usr/bin/env python3
# Changes one rule of the season step at a time, rebuilds the village tests of the dev build
# and runs them: every change must make a test fail. Prints CAUGHT or SURVIVED per change and
# leaves the sources as they were. Run from anywhere after `cmake --preset dev`:
#   scripts/season-mutants.py [name ...]
import os, re, subprocess, sys
os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
S='src/village/seasonstep.cpp'; V='src/village/village.cpp'
muts = [
 ('fire keeps reserve', S, 'SetReserve(Reserve * 0.5L)', 'SetReserve(Reserve * 1.0L)', 1),
 ('drought ignored', S, 'FieldGrowth = static_cast<float>(0.5L * FieldGrowth);', 'FieldGrowth = static_cast<float>(1.0L * FieldGrowth);', 1),
 ('good summer ignored', S, 'if (Marks[vmGoodSummerHarvest]) {\n            FieldGrowth = static_cast<float>(1.2L', 'if (Marks[vmGoodSummerHarvest]) {\n            FieldGrowth = static_cast<float>(1.0L', 1),
 ('good autumn ignored', S, 'if (Marks[vmGoodAutumnHarvest]) {\n            FieldGrowth = static_cast<float>(1.2L', 'if (Marks[vmGoodAutumnHarvest]) {\n            FieldGrowth = static_cast<float>(1.0L', 1),
 ('visit ignored', S, 'never cleared.\n            FieldGrowth = static_cast<float>(1.2L', 'never cleared.\n            FieldGrowth = static_cast<float>(1.0L', 1),
 ('frost third->half', S, '0.3333L', '0.5L', 1),
 ('good hunting no spare', S, 'if (!Marks[vmGoodHunting]) {', 'if (true) {', 1),
 ('piglets 5->4', S, 'n += 5;', 'n += 4;', 1),
 ('epidemic herds /3', S, 'Animals[k] / 2', 'Animals[k] / 3', 1),
 ('epidemic women 1', S, 'n = 2;', 'n = 1;', 1),
 ('epidemic children 2', S, 'n = 3;', 'n = 2;', 1),
 ('person band 21->22', S, 'return x < 21 ? 0 : x <= 50', 'return x < 22 ? 0 : x <= 50', 1),
 ('person band 50->51', S, 'x <= 50 ? 1', 'x <= 51 ? 1', 1),
 ('person band 85->84', S, 'x <= 85 ? 2', 'x <= 84 ? 2', 1),
 ('person band 115->116', S, 'x <= 115 ? 3', 'x <= 116 ? 3', 1),
 ('animal band 21->20', S, 'return x < 21 ? 0 : x < 51', 'return x < 20 ? 0 : x < 51', 1),
 ('animal band 51->52', S, 'x < 51 ? 1 : x < 151', 'x < 52 ? 1 : x < 151', 1),
 ('old limit 70->60', S, '{70, 20, 30, 40, 50, 70}', '{60, 20, 30, 40, 50, 70}', 1),
 ('old limit 20->25', S, '{20, 5, 10, 10, 20, 30}', '{25, 5, 10, 10, 20, 30}', 1),
 ('newborn limit 10->5', S, '{5, 0, 0, 5, 5, 10}', '{5, 0, 0, 5, 5, 5}', 1),
 ('hen limit 10->5', S, '{5, 5, 5, 10}', '{5, 5, 5, 5}', 1),
 ('victim Random(n)', S, 'Random(static_cast<int>(members.size()) - 1)', 'Random(static_cast<int>(members.size()))', 1),
 ('variation 21', S, 'Random(20) - 10', 'Random(21) - 10', 1),
 ('variation off', S, 'base + base * v', 'base', 1),
 ('births women/3', S, 'women / 2 + Random(2) - 1', 'women / 3 + Random(2) - 1', 1),
 ('births 2/3', S, '(3 * b) / 4', '(2 * b) / 3', 1),
 ('goods none lost', S, 'left = (2 * left) / 3;', 'left = left;', 1),
 ('winter growth 0.9', S, 'FieldGrowth = 1.0f;', 'FieldGrowth = 0.9f;', 1),
 ('reserve cap 3', V, 'TotalConsumption() * 2.0L', 'TotalConsumption() * 3.0L', 1),
 ('no ageing', S, 'p->GrowOlder();', '(void)p;', 1),
 ('no year', S, 'Year = SaturatedAdd(Year, 1);', '(void)0;', 1),
 ('summer offset 0', V, '{0, -10, 0, 10}', '{0, -10, 0, 0}', 1),
 ('winter offset -5', V, '{0, -10, 0, 10}', '{0, -5, 0, 10}', 1),
 ('gather autumn 1.5', V, '{2.0L, 1.0L, 1.5L, 1.5L}', '{1.5L, 1.0L, 1.5L, 1.5L}', 1),
 ('household cap 1.5', V, 'if (f > 1.4L) {\n        return 1.4f;', 'if (f > 1.5L) {\n        return 1.5f;', 1),
 ('fodder floor 0.25', V, 'if (r < 0.2L) {\n        return 0.2f;', 'if (r < 0.25L) {\n        return 0.25f;', 1),
 ('herd of one breeds', S, 'Animals[k] <= 1 ? 0.0L', 'Animals[k] < 1 ? 0.0L', 1),
 ('harvest sqrt', V, '1.0L / 3.0L', '1.0L / 2.0L', 1),
 ('health factor 0.86->0.9', V, 'if (h < 0.86L) {', 'if (h < 0.9L) {', 1),
 ('farming ratio no 2nd HF', S, '* FieldGrowth * HealthFactor() / capacity', '* FieldGrowth / capacity', 1),
 ('fodder once', S, 'static_cast<long double>(FodderFactor()) * BirthRate[k]', 'static_cast<long double>(ff0) * BirthRate[k]', 1),
 ('epidemic kept', S, '    Marks[vmEpidemic] = false;\n', '', 1),
 ('percent round up', V, 'return RoundHalfEven(percent * 0.01L * count);', 'return static_cast<std::int64_t>(std::ceil(percent * 0.01L * count));', 1),
]
only = sys.argv[1:] 
res=[]
for name,f,old,new,_ in muts:
    if only and name not in only: continue
    src=open(f).read()
    if old not in src:
        print('NOT FOUND', name); continue
    m=src.replace(old,new,1)
    if name=='fodder once':
        m=m.replace('    TAnimalCounts born{};\n    for','    TAnimalCounts born{};\n    const float ff0 = FodderFactor();\n    for',1)
    open(f,'w').write(m)
    try:
        b=subprocess.run(['cmake','--build','--preset','dev','--target','village_tests'],capture_output=True,text=True)
        if b.returncode!=0:
            print('BUILD FAIL', name, b.stdout[-500:]); res.append((name,'build')); continue
        t=subprocess.run(['./build/dev/tests/village/village_tests','--gtest_brief=1'],capture_output=True,text=True,env=dict(os.environ,QT_QPA_PLATFORM='offscreen'))
        failed=re.findall(r'^\[  FAILED  \] (\S+\.\S+)', t.stdout, re.M)
        status='CAUGHT' if t.returncode!=0 else 'SURVIVED'
        print(status, name, ' '.join(sorted(set(failed)))[:200], flush=True)
        res.append((name,status))
    finally:
        open(f,'w').write(src)
survivors=[n for n,s in res if s!='CAUGHT']
print(f'{len(res) - len(survivors)} of {len(res)} changes caught; not caught: {survivors}')
sys.exit(1 if survivors else 0)
