# The solution of First Frost, found by cavesolve; replayed by the tests.
# checks: score=116 exit-step=249 seconds-left=36 spare=3
0,1,0
r2d3r24urd2
