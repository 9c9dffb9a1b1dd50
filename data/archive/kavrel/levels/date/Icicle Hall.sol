# The solution of Icicle Hall, found by cavesolve; replayed by the tests.
# checks: score=206 exit-step=256 seconds-left=36 spare=0
0,1,0
d2rdr28d2
