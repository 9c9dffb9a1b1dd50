# The solution of Quicksilver, found by cavesolve; replayed by the tests.
# checks: score=201 exit-step=263 seconds-left=21 spare=0
0,1,0
d3r2dr27d2
