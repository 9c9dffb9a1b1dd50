# The solution of Switchback, found by cavesolve; replayed by the tests.
# checks: score=117 exit-step=643 seconds-left=17 spare=9
0,1,0
rd9r18l16u4LrdLl2d4Ll9udl5u6l2u2
