# The solution of The Warden, found by cavesolve; replayed by the tests.
# checks: score=165 exit-step=907 seconds-left=25 spare=5
0,1,0
r2d11r24l8u9lLlul10dLr7d3rd2r2dl11ur24d5
