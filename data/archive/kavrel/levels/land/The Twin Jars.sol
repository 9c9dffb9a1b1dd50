# The solution of The Twin Jars, found by cavesolve; replayed by the tests.
# checks: score=123 exit-step=625 seconds-left=43 spare=4
0,1,0
rd9rdr18l8u6LrdLw10l6d2l2u3d3r9u8
