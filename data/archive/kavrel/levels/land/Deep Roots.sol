# The solution of Deep Roots, found by cavesolve; replayed by the tests.
# checks: score=326 exit-step=396 seconds-left=186 spare=17
0,1,0
d9r2d4r24u3l3r5d4
