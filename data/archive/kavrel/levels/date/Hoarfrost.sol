# The solution of Hoarfrost, found by cavesolve; replayed by the tests.
# checks: score=153 exit-step=585 seconds-left=33 spare=6
0,1,0
r14d5l3d3l10u2r6l6d2r17u3r7d3
