# The solution of Winter Sentries, found by cavesolve; replayed by the tests.
# checks: score=135 exit-step=914 seconds-left=55 spare=3
0,1,0
rd8r5u4lrd4r13u4lrd4l2d2r5u2l3u4rw155ld4l7dLw55dr6urur6d2
