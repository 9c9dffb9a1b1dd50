# The solution of The Furnace, found by cavesolve; replayed by the tests.
# checks: score=126 exit-step=876 seconds-left=26 spare=7
0,1,0
r4d8r21l24r26uru7rDw25l6d4u2r6d7
