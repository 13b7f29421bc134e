// Plumbing the fake servers share: reading a request body, listening on the loopback address, closing with
// open connections, and running a fake on its own from the command line.
import { pathToFileURL } from "node:url";

/** The whole request body as UTF-8 text ("" for none). */
export function readRequestBody(request) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    request.on("data", (chunk) => chunks.push(chunk));
    request.on("end", () => resolve(Buffer.concat(chunks).toString("utf8")));
    request.on("error", reject);
  });
}

/** Listens on 127.0.0.1 at `port` (0: a free one); resolves with the port taken. */
export async function listenOnLoopback(server, port = 0) {
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", resolve);
  });
  return server.address().port;
}

/** Closes the server, cutting connections still open (streams held back by a test, keep-alives). */
export function closeServer(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(() => resolve()));
}

/**
 * When the module `moduleUrl` is the program node was started with: starts the fake with the port given
 * as the first argument, prints what `describe` says of it, and closes it on SIGINT or SIGTERM.
 */
export async function runWhenStartedDirectly(moduleUrl, start, describe) {
  if (process.argv[1] === undefined || moduleUrl !== pathToFileURL(process.argv[1]).href) return;
  const port = Number(process.argv[2] ?? 0);
  const fake = await start({ port: Number.isInteger(port) ? port : 0 });
  for (const line of describe(fake)) console.log(line);
  const stop = () => void fake.close().then(() => process.exit(0));
  process.on("SIGINT", stop);
  process.on("SIGTERM", stop);
}
