"""The site server of tools/serve-web.py, loaded as a module and run on a free port for a test."""
import importlib.util
import os
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, '..', '..', 'tools', 'serve-web.py')
spec = importlib.util.spec_from_file_location('serve_web', SERVER)
serve_web = importlib.util.module_from_spec(spec)
spec.loader.exec_module(serve_web)


def start(root):
    """Serves `root` quietly on 127.0.0.1 from a thread of its own; the server's port is its server_address[1]."""
    serve_web.Handler.root = root
    os.environ['ZUBO_WEB_QUIET'] = '1'
    server = serve_web.Server(('127.0.0.1', 0), serve_web.Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def stop(server):
    server.shutdown()
    server.server_close()
