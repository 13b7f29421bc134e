// An HTTP proxy that forwards nothing: it records every request that reaches it (plain requests and
// CONNECT tunnels) and refuses it. Tests route the program's web view through it to prove that the page
// makes no network requests.
import { createServer } from "node:http";

export async function startCountingProxy() {
  const requests = [];
  const server = createServer((request, response) => {
    requests.push(`${request.method} ${request.url}`);
    response.writeHead(502, { "content-type": "text/plain" });
    response.end("refused by the test proxy");
  });
  server.on("connect", (request, socket) => {
    requests.push(`CONNECT ${request.url}`);
    socket.end("HTTP/1.1 502 Bad Gateway\r\n\r\n");
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}`,
    requests,
    reset: () => requests.splice(0),
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
