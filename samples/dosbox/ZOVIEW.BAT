@echo off
rem zoview NAME...: shows each file with TYPE and waits for a key after it.
rem Directories among the names are passed over.
:next
if "%1"=="" goto end
if exist %1\nul goto skip
type %1
echo.
echo -- %1
pause
:skip
shift
goto next
:end
