# The solution of The Sunken Vault, found by cavesolve; replayed by the tests.
# checks: score=200 exit-step=655 seconds-left=50 spare=1
0,1,0
r23d11l3u7l7u2l2u2lD3w40r3d8l12d3
