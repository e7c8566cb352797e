@echo off
rem zomove NAME... DESTINATION: the names in the order zo gives them, the
rem destination last.
rem   one name and a new name: REN, where the file stands;
rem   names and a directory: each is copied there and deleted here only
rem   when the copy is found in that directory.
rem DOSBox has no FOR and little room in the environment, so the
rem destination is found by walking to the last word, and the work is done
rem by two small batch files written in the current directory and deleted
rem again: ZOMV$$$.BAT (one name) and ZOML$$$.BAT (the list of names).
if "%2"=="" goto end
if not "%3"=="" goto many
if exist %2\nul goto many
ren %1 %2
goto end
:many
if exist zoml$$$.bat del zoml$$$.bat
:next
if "%2"=="" goto last
echo call zomv$$$ %1 >>zoml$$$.bat
shift
goto next
:last
if not exist %1\nul goto clean
echo copy %%1 %1 >zomv$$$.bat
echo if exist %1\%%1 del %%1 >>zomv$$$.bat
call zoml$$$
:clean
if exist zomv$$$.bat del zomv$$$.bat
if exist zoml$$$.bat del zoml$$$.bat
:end
