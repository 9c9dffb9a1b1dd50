# The solution of Lanterns, found by cavesolve; replayed by the tests.
# checks: score=212 exit-step=487 seconds-left=92 spare=1
0,1,0
r2dr18d7l18r19d2
