// A private D-Bus session for one test, optionally with a real gnome-keyring Secret Service in it. The bus
// has no service activation, so nothing starts behind the test's back: without the keyring the Secret
// Service is simply not there.
import { spawn, execFile } from "node:child_process";
import { writeFile } from "node:fs/promises";
import path from "node:path";
import { promisify } from "node:util";

const run = promisify(execFile);

const BUS_CONFIG = `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`;

function firstLine(stream) {
  return new Promise((resolve, reject) => {
    let text = "";
    stream.on("data", (chunk) => {
      text += chunk;
      const newline = text.indexOf("\n");
      if (newline >= 0) resolve(text.slice(0, newline).trim());
    });
    stream.on("end", () => reject(new Error(`no address from dbus-daemon: ${text}`)));
  });
}

// home: a harness home ({home, env}). Returns {env, stop} where env carries the bus address.
export async function startPrivateBus(home, { keyring = false, password = "tessaline-test" } = {}) {
  const config = path.join(home.home, "bus.conf");
  await writeFile(config, BUS_CONFIG);
  const bus = spawn("dbus-daemon", [`--config-file=${config}`, "--nofork", "--print-address=1"], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  const address = await firstLine(bus.stdout);
  const env = { ...process.env, ...home.env, DBUS_SESSION_BUS_ADDRESS: address };
  const children = [bus];

  if (keyring) {
    const daemon = spawn("gnome-keyring-daemon", ["--foreground", "--unlock", "--components=secrets"], {
      env,
      stdio: ["pipe", "ignore", "ignore"],
    });
    children.push(daemon);
    daemon.stdin.end(password);
    await run("gdbus", ["wait", "--session", "--timeout", "10", "org.freedesktop.secrets"], { env });
  }

  return {
    env: { DBUS_SESSION_BUS_ADDRESS: address },
    // Runs a command inside the private session (for instance secret-tool).
    run: (command, args) => run(command, args, { env }),
    stop: () => {
      for (const child of children.reverse()) child.kill("SIGTERM");
    },
  };
}
