# The solution of First Steps, found by cavesolve; replayed by the tests.
# checks: score=99 exit-step=305 seconds-left=49 spare=1
0,1,0
r2d7u3r9dr2u3lur3d7ld
