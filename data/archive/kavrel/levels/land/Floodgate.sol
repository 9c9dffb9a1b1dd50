# The solution of Floodgate, found by cavesolve; replayed by the tests.
# checks: score=140 exit-step=543 seconds-left=40 spare=1
0,1,0
r14d9u3l12r14d3r2l17d
