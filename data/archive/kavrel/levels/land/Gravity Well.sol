# The solution of Gravity Well, found by cavesolve; replayed by the tests.
# checks: score=146 exit-step=375 seconds-left=46 spare=6
0,1,0
rd3r7d4l6r13l14d3
