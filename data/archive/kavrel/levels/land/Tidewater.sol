# The solution of Tidewater, found by cavesolve; replayed by the tests.
# checks: score=313 exit-step=952 seconds-left=73 spare=51
0,1,0
rd10rdr21w370l22u3r7w25l7d4
