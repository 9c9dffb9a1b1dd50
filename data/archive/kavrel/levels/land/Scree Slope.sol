# The solution of Scree Slope, found by cavesolve; replayed by the tests.
# checks: score=164 exit-step=445 seconds-left=44 spare=1
0,1,0
r4d3rd4r10ur2dr3l9u2l8ur7d5
