# The solution of Scree Slope, found by cavesolve; replayed by the tests.
# checks: score=284 exit-step=445 seconds-left=164 spare=1
0,1,0
r4d3rd4r10ur2dr3l9u2l8ur7d5
