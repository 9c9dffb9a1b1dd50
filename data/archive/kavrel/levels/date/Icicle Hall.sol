# The solution of Icicle Hall, found by cavesolve; replayed by the tests.
# checks: score=281 exit-step=256 seconds-left=111 spare=0
0,1,0
d2rdr28d2
