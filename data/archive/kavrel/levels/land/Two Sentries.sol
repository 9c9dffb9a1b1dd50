# The solution of Two Sentries, found by cavesolve; replayed by the tests.
# checks: score=159 exit-step=810 seconds-left=59 spare=1
0,1,0
rd9r5u4lrd4r13u4lr2w45ld5ldl6ul10r15dr5uw5ul11d2
