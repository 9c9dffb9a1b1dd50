# The solution of Lodestone, found by cavesolve; replayed by the tests.
# checks: score=118 exit-step=622 seconds-left=18 spare=3
0,1,0
r2d10r14l5u2LrdLrd2ld4Ll9udr7udl9u7
