# The solution of Upside-Down Mine, found by cavesolve; replayed by the tests.
# checks: score=163 exit-step=452 seconds-left=43 spare=4
0,1,0
d2r2dr5d3rdr15u4l4dl18d5
