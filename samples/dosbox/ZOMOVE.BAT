@echo off
rem zomove NAME... DESTINATION: the names in the order zo gives them, the
rem destination last.
rem   one name and a new name: REN, where the file stands;
rem   names and a directory: each is copied there, and deleted here only
rem   when its copy is found in that directory.
rem DOSBox has no FOR, little room in the environment, and under COMMAND /C
rem no return from a CALL. So the names are written, while the words are
rem walked to the last one, into ZOML$$$.BAT in the current directory, which
rem then runs with the destination as its argument and deletes itself.
if "%2"=="" goto end
if not "%3"=="" goto many
if exist %2\nul goto many
ren %1 %2
goto end
:many
echo @echo off >zoml$$$.bat
echo if not exist %%1\nul goto end >>zoml$$$.bat
:next
if "%2"=="" goto run
echo copy %1 %%1 >>zoml$$$.bat
echo if exist %%1\%1 del %1 >>zoml$$$.bat
shift
goto next
:run
echo :end >>zoml$$$.bat
echo del zoml$$$.bat >>zoml$$$.bat
zoml$$$ %1
:end
