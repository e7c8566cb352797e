@echo off
rem zodel NAME...: deletes each file; a directory is removed with RD,
rem which refuses one that is not empty.
:next
if "%1"=="" goto end
if exist %1\nul goto dir
del %1
goto done
:dir
rd %1
:done
shift
goto next
:end
