# The solution of The Turning Cave, found by cavesolve; replayed by the tests.
# checks: score=103 exit-step=611 seconds-left=43 spare=2
0,1,0
rd7rd2r15l14u3LrdLw10l2d4l10u2d2r5u7
