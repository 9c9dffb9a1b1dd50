# The solution of The Cistern, found by cavesolve from a start played by hand; replayed by the tests.
# checks: score=426 exit-step=1013 seconds-left=26 spare=22
0,1,0
w410dRrur2dldl2d6r16w25l16d2r29
