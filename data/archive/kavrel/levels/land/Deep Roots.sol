# The solution of Deep Roots, found by cavesolve; replayed by the tests.
# checks: score=316 exit-step=760 seconds-left=56 spare=6
0,1,0
d9r2d4r24u3l21r6u3r5u5r12d12
