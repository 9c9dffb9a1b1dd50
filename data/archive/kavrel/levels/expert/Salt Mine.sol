# The solution of Salt Mine, found by cavesolve; replayed by the tests.
# checks: score=126 exit-step=884 seconds-left=26 spare=0
0,1,0
r16dr12l12dLw25r13d2l29u2Rw25d2rlu2r2Rw25l2d2r3l3d2rd
