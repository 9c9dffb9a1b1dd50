# The solution of Orchard Rest, found by cavesolve; replayed by the tests.
# checks: score=151 exit-step=249 seconds-left=51 spare=2
0,1,0
r2d3r9u2r6d2l3r4d2
