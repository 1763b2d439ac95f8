// The unit that precompiles the standard headers the libraries share (cmake/Skyroute.cmake).
