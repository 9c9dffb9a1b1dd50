# The solution of Heartstone, found by cavesolve; replayed by the tests.
# checks: score=266 exit-step=1138 seconds-left=86 spare=7
0,1,0
rd3r13d9r12l24r24u10l7ul6d2lr4u2r3d4r4d6l22d2
