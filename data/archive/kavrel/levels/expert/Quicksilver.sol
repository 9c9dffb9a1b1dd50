# The solution of Quicksilver, found by cavesolve; replayed by the tests.
# checks: score=311 exit-step=263 seconds-left=131 spare=0
0,1,0
d3r2dr27d2
