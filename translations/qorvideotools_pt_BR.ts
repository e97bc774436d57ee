<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>KeptStreams</name>
    <message>
        <source>the cover picture was left out</source>
        <translation>a imagem de capa ficou de fora</translation>
    </message>
    <message>
        <source>the chapters were left out</source>
        <translation>os capítulos ficaram de fora</translation>
    </message>
    <message numerus="yes">
        <source>%n more video stream(s) were left out</source>
        <translation>
            <numerusform>a segunda faixa de vídeo ficou de fora</numerusform>
            <numerusform>mais %n faixas de vídeo ficaram de fora</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n data stream(s) (timecode, GPS) were left out</source>
        <translation>
            <numerusform>%n faixa de dados (timecode, GPS) ficou de fora</numerusform>
            <numerusform>%n faixas de dados (timecode, GPS) ficaram de fora</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n attached file(s) were left out</source>
        <translation>
            <numerusform>%n arquivo anexo ficou de fora</numerusform>
            <numerusform>%n arquivos anexos ficaram de fora</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordingTags</name>
    <message>
        <source>the recording date was left out</source>
        <translation>a data da gravação ficou de fora</translation>
    </message>
    <message>
        <source>the make, model and location of the camera were left out</source>
        <translation>a marca, o modelo e a localização da câmera ficaram de fora</translation>
    </message>
</context>
<context>
    <name>qor::AppEnvironment</name>
    <message>
        <source>every name tried is taken</source>
        <translation>todos os nomes tentados já estão em uso</translation>
    </message>
    <message>
        <source>Cannot create a work folder in %1: %2</source>
        <translation>Não foi possível criar uma pasta de trabalho em %1: %2</translation>
    </message>
</context>
<context>
    <name>qor::Banner</name>
    <message>
        <source>Remove noise  ·  Add a watermark  ·  Join videos</source>
        <translation>Remova ruído  ·  Coloque marca d&apos;água  ·  Junte vídeos</translation>
    </message>
</context>
<context>
    <name>qor::Batch</name>
    <message>
        <source>%1 and %2 would both be saved as %3. Choose an output folder, or process them apart.</source>
        <translation>%1 e %2 seriam salvos ambos como %3. Escolha uma pasta de saída ou processe-os separadamente.</translation>
    </message>
    <message>
        <source>%1 would be saved as %2, which is another of the files to process. Choose an output folder.</source>
        <translation>%1 seria salvo como %2, que é outro dos arquivos a processar. Escolha uma pasta de saída.</translation>
    </message>
</context>
<context>
    <name>qor::Cleaner</name>
    <message>
        <source>Noise profile (sox)</source>
        <translation>Perfil de ruído (sox)</translation>
    </message>
    <message>
        <source>Spectral (ffmpeg)</source>
        <translation>Espectral (ffmpeg)</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>spectral</source>
        <translation>espectral</translation>
    </message>
    <message>
        <source>noise profile</source>
        <translation>perfil de ruído</translation>
    </message>
</context>
<context>
    <name>qor::Cli</name>
    <message>
        <source>The input list %1 cannot be read: %2.</source>
        <translation>A lista de entradas %1 não pode ser lida: %2.</translation>
    </message>
    <message>
        <source>Line %1 of the manifest %2: %3</source>
        <translation>Linha %1 do manifesto %2: %3</translation>
    </message>
    <message>
        <source>The manifest %1 cannot be read: %2.</source>
        <translation>O manifesto %1 não pode ser lido: %2.</translation>
    </message>
    <message>
        <source>not a JSON object with a &quot;job&quot;.</source>
        <translation>não é um objeto JSON com um &quot;job&quot;.</translation>
    </message>
    <message>
        <source>Write the result to FILE (one input only; required by join).</source>
        <translation>Grava o resultado em FILE (uma entrada só; obrigatório em join).</translation>
    </message>
    <message>
        <source>Save each result in DIR instead of beside its input.</source>
        <translation>Salva cada resultado em DIR em vez de ao lado da sua entrada.</translation>
    </message>
    <message>
        <source>Read the inputs from FILE, one path a line; - reads standard input.</source>
        <translation>Lê as entradas de FILE, um caminho por linha; - lê a entrada padrão.</translation>
    </message>
    <message>
        <source>Replace a destination that exists (default: refuse it).</source>
        <translation>Substitui um destino que já existe (padrão: recusá-lo).</translation>
    </message>
    <message>
        <source>Skip an input whose destination exists, and say so (default: refuse it).</source>
        <translation>Pula uma entrada cujo destino já existe, e avisa (padrão: recusá-la).</translation>
    </message>
    <message>
        <source>Print the command line of every step, quoted for a POSIX shell, and run none.</source>
        <translation>Mostra a linha de comando de cada etapa, com aspas para um shell POSIX, sem executar nenhuma.</translation>
    </message>
    <message>
        <source>bar, json (one object a line on standard output) or none (default: bar on a terminal, else none).</source>
        <translation>bar, json (um objeto por linha na saída padrão) ou none (padrão: bar num terminal, senão none).</translation>
    </message>
    <message>
        <source>The encoder&apos;s preset (default: medium).</source>
        <translation>O preset do codificador (padrão: medium).</translation>
    </message>
    <message>
        <source>Quality from 0 (best) to 51 (smallest) (default: 23).</source>
        <translation>Qualidade de 0 (melhor) a 51 (menor arquivo) (padrão: 23).</translation>
    </message>
    <message>
        <source>Fit the picture inside WxH, or an ffmpeg size name such as hd720 (default: the source&apos;s size).</source>
        <translation>Ajusta a imagem dentro de LxA, ou um nome de tamanho do ffmpeg como hd720 (padrão: o tamanho da origem).</translation>
    </message>
    <message>
        <source>Let ffmpeg choose the video codec for the destination (default: libx264).</source>
        <translation>Deixa o ffmpeg escolher o codec de vídeo do destino (padrão: libx264).</translation>
    </message>
    <message>
        <source>The noise-only stretch, START-END (times as ffmpeg reads them), or auto to find it (default: 00:00:00-00:00:01).</source>
        <translation>O trecho só de ruído, INÍCIO-FIM (tempos como o ffmpeg os lê), ou auto para encontrá-lo (padrão: 00:00:00-00:00:01).</translation>
    </message>
    <message>
        <source>The removal value from 0 to 1, or suggested (default: 0.21).</source>
        <translation>O valor de remoção de 0 a 1, ou suggested (padrão: 0.21).</translation>
    </message>
    <message>
        <source>Keep the original picture (no re-encoding) where it can be (default: off).</source>
        <translation>Mantém a imagem original (sem recodificar) quando possível (padrão: desligado).</translation>
    </message>
    <message>
        <source>audio (the cleaned sound alone) or video (default: from the file).</source>
        <translation>audio (só o som limpo) ou video (padrão: conforme o arquivo).</translation>
    </message>
    <message>
        <source>The watermark, a PNG (required).</source>
        <translation>A marca d&apos;água, um PNG (obrigatório).</translation>
    </message>
    <message>
        <source>Lay this PNG over the joined video in a second step.</source>
        <translation>Aplica este PNG sobre o vídeo juntado numa segunda etapa.</translation>
    </message>
    <message>
        <source>Where the watermark goes: top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right (default: top-left).</source>
        <translation>Onde fica a marca d&apos;água: top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right (padrão: top-left).</translation>
    </message>
    <message>
        <source>Space from the edges, in per cent of the video&apos;s height, 0 to 40 (default: 0).</source>
        <translation>Distância das bordas, em porcentagem da altura do vídeo, de 0 a 40 (padrão: 0).</translation>
    </message>
    <message>
        <source>The watermark&apos;s width in per cent of the video&apos;s width, 0 to 100; 0 keeps the image&apos;s own size (default: 0).</source>
        <translation>A largura da marca d&apos;água em porcentagem da largura do vídeo, de 0 a 100; 0 mantém o tamanho da própria imagem (padrão: 0).</translation>
    </message>
    <message>
        <source>Opacity in per cent, 1 to 100 (default: 100).</source>
        <translation>Opacidade em porcentagem, de 1 a 100 (padrão: 100).</translation>
    </message>
    <message>
        <source>Keep the original quality when the clips match (no re-encoding).</source>
        <translation>Mantém a qualidade original quando os clipes combinam (sem recodificar).</translation>
    </message>
    <message>
        <source>Write a manifest to FILE: a denoise line for each file where noise was found.</source>
        <translation>Grava um manifesto em FILE: uma linha denoise para cada arquivo em que o ruído foi encontrado.</translation>
    </message>
    <message>
        <source>Run one line of the JSON-lines manifest FILE.</source>
        <translation>Executa uma linha do manifesto FILE, em JSON por linha.</translation>
    </message>
    <message>
        <source>The manifest&apos;s line to run, counted from 0, or auto: SLURM_ARRAY_TASK_ID, JOB_COMPLETION_INDEX or AWS_BATCH_JOB_ARRAY_INDEX.</source>
        <translation>A linha do manifesto a executar, contada a partir de 0, ou auto: SLURM_ARRAY_TASK_ID, JOB_COMPLETION_INDEX ou AWS_BATCH_JOB_ARRAY_INDEX.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Mostra esta ajuda.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and the tools&apos; versions.</source>
        <translation>Mostra a versão do programa e as versões das ferramentas.</translation>
    </message>
    <message>
        <source>Remove the noise from recordings and videos. Each result is saved as &lt;name&gt;_QorNR.wav (sound) or &lt;name&gt;_QorNR.mp4 (video).</source>
        <translation>Remove o ruído de gravações e vídeos. Cada resultado é salvo como &lt;nome&gt;_QorNR.wav (som) ou &lt;nome&gt;_QorNR.mp4 (vídeo).</translation>
    </message>
    <message>
        <source>Lay a watermark over videos. Each result is saved as &lt;name&gt;_watermark.mp4.</source>
        <translation>Coloca uma marca d&apos;água sobre vídeos. Cada resultado é salvo como &lt;nome&gt;_watermark.mp4.</translation>
    </message>
    <message>
        <source>Join clips, in the order given, into one video.</source>
        <translation>Junta clipes, na ordem dada, num só vídeo.</translation>
    </message>
    <message>
        <source>Print each file&apos;s noise-only stretch, its level and the suggested removal value; change nothing.</source>
        <translation>Mostra o trecho só de ruído de cada arquivo, o seu nível e o valor de remoção sugerido; não altera nada.</translation>
    </message>
    <message>
        <source>Exit codes:
  0    every file done (or skipped as asked)
  1    a file failed for a reason in the file (not media, no noise stretch, refused)
  2    the command line is wrong
  3    ffmpeg, ffprobe or sox missing or too old
  4    a failure that may pass on retry (disk full, a file that vanished, I/O error)
  130  stopped by Ctrl+C (143 by SIGTERM, 129 by SIGHUP)</source>
        <translation>Códigos de saída:
  0    todos os arquivos prontos (ou pulados, como pedido)
  1    um arquivo falhou por um motivo no próprio arquivo (não é mídia, sem trecho de ruído, recusado)
  2    a linha de comando está errada
  3    ffmpeg, ffprobe ou sox ausente ou antigo demais
  4    uma falha que pode passar numa nova tentativa (disco cheio, um arquivo que sumiu, erro de E/S)
  130  interrompido com Ctrl+C (143 com SIGTERM, 129 com SIGHUP)</translation>
    </message>
    <message>
        <source>Try &quot;%1 --help&quot;.</source>
        <translation>Experimente &quot;%1 --help&quot;.</translation>
    </message>
    <message>
        <source>--%1 takes a whole number from %2 to %3, not &quot;%4&quot;.</source>
        <translation>--%1 aceita um número inteiro de %2 a %3, não &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>--overwrite and --skip-existing cannot be given together.</source>
        <translation>--overwrite e --skip-existing não podem ser usados juntos.</translation>
    </message>
    <message>
        <source>--progress takes bar, json or none, not &quot;%1&quot;.</source>
        <translation>--progress aceita bar, json ou none, não &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--noise takes auto or START-END, not &quot;%1&quot;.</source>
        <translation>--noise aceita auto ou INÍCIO-FIM, não &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--strength takes a number from 0 to 1 or suggested, not &quot;%1&quot;.</source>
        <translation>--strength aceita um número de 0 a 1 ou suggested, não &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--type takes audio or video, not &quot;%1&quot;.</source>
        <translation>--type aceita audio ou video, não &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--position takes one of the nine places (see --help), not &quot;%1&quot;.</source>
        <translation>--position aceita uma das nove posições (veja --help), não &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Comandos:</translation>
    </message>
    <message>
        <source>&quot;%1 COMMAND --help&quot; tells a command&apos;s options.</source>
        <translation>&quot;%1 COMANDO --help&quot; mostra as opções de um comando.</translation>
    </message>
    <message>
        <source>Noise removal, watermarks and joining for videos, through ffmpeg and sox, without the window.</source>
        <translation>Remoção de ruído, marcas d&apos;água e junção de vídeos, com ffmpeg e sox, sem a janela.</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>Nenhum comando foi dado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a command.</source>
        <translation>&quot;%1&quot; não é um comando.</translation>
    </message>
    <message>
        <source>--manifest needs --index.</source>
        <translation>--manifest precisa de --index.</translation>
    </message>
    <message>
        <source>No input given.</source>
        <translation>Nenhuma entrada foi dada.</translation>
    </message>
    <message>
        <source>watermark needs --image.</source>
        <translation>watermark precisa de --image.</translation>
    </message>
    <message>
        <source>join needs -o OUTPUT.</source>
        <translation>join precisa de -o SAÍDA.</translation>
    </message>
    <message>
        <source>-o and --output-dir cannot be given together.</source>
        <translation>-o e --output-dir não podem ser usados juntos.</translation>
    </message>
    <message>
        <source>--index takes a number from 0, or auto with one of SLURM_ARRAY_TASK_ID, JOB_COMPLETION_INDEX or AWS_BATCH_JOB_ARRAY_INDEX set.</source>
        <translation>--index aceita um número a partir de 0, ou auto com SLURM_ARRAY_TASK_ID, JOB_COMPLETION_INDEX ou AWS_BATCH_JOB_ARRAY_INDEX definida.</translation>
    </message>
    <message>
        <source>join needs two clips or more.</source>
        <translation>join precisa de dois clipes ou mais.</translation>
    </message>
    <message>
        <source>The manifest %1 has no job %2: it has %3, counted from 0.</source>
        <translation>O manifesto %1 não tem a tarefa %2: ele tem %3, contadas a partir de 0.</translation>
    </message>
</context>
<context>
    <name>qor::CommandLog</name>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar para a área de transferência</translation>
    </message>
</context>
<context>
    <name>qor::CommonOptionsPanel</name>
    <message>
        <source> Common options </source>
        <translation> Opções comuns </translation>
    </message>
    <message>
        <source>Preset (faster or slower process?)</source>
        <translation>Predefinição (processo mais rápido ou mais lento?)</translation>
    </message>
    <message>
        <source>Resize video</source>
        <translation>Redimensionar vídeo</translation>
    </message>
    <message>
        <source>Force libx264</source>
        <translation>Forçar libx264</translation>
    </message>
    <message>
        <source>Quality setting:</source>
        <translation>Qualidade:</translation>
    </message>
    <message>
        <source>Left: best video; higher size</source>
        <translation>Esquerda: melhor vídeo; arquivo maior</translation>
    </message>
    <message>
        <source>Right: worst video; smaller size</source>
        <translation>Direita: pior vídeo; arquivo menor</translation>
    </message>
    <message>
        <source>Reset all settings</source>
        <translation>Restaurar todas as opções</translation>
    </message>
    <message>
        <source>Check new version...</source>
        <translation>Ver se há nova versão...</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamanho:</translation>
    </message>
    <message>
        <source>How hard the encoder works: slower presets give smaller files</source>
        <translation>Quanto o codificador se esforça: predefinições mais lentas dão arquivos menores</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Scales the picture to the size below</source>
        <translation>Muda a imagem para o tamanho abaixo</translation>
    </message>
    <message>
        <source>The size the picture is scaled to, as width x height</source>
        <translation>O tamanho para o qual a imagem é mudada, como largura x altura</translation>
    </message>
    <message>
        <source>Video size</source>
        <translation>Tamanho do vídeo</translation>
    </message>
    <message>
        <source>Encodes the picture with H.264 whatever the file&apos;s kind</source>
        <translation>Codifica a imagem em H.264, seja qual for o tipo de arquivo</translation>
    </message>
    <message>
        <source>Left: best video and larger file; right: worst video and smaller file</source>
        <translation>Esquerda: melhor vídeo e arquivo maior; direita: pior vídeo e arquivo menor</translation>
    </message>
    <message>
        <source>Quality setting</source>
        <translation>Qualidade</translation>
    </message>
    <message>
        <source>Puts every option on every page back to its default</source>
        <translation>Volta todas as opções de todas as abas ao padrão</translation>
    </message>
    <message>
        <source>Opens the program&apos;s web page to look for a newer version</source>
        <translation>Abre a página do programa para procurar uma versão mais nova</translation>
    </message>
</context>
<context>
    <name>qor::ConsoleWindow</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Stop the running job?</source>
        <translation>Parar o trabalho em andamento?</translation>
    </message>
</context>
<context>
    <name>qor::ContainerCodecs</name>
    <message>
        <source>&quot;%1&quot; has no extension: add one, such as .mp4, to say what kind of file to write.</source>
        <translation>&quot;%1&quot; não tem extensão: coloque uma, como .mp4, para dizer que tipo de arquivo gravar.</translation>
    </message>
    <message>
        <source>Cannot write %1 files: choose .mp4, .mkv, .mov, .webm or .avi.</source>
        <translation>Não é possível gravar arquivos %1: escolha .mp4, .mkv, .mov, .webm ou .avi.</translation>
    </message>
    <message>
        <source>%1 files cannot hold H.264, which &quot;Force libx264&quot; asks for; they hold %2 pictures. Clear &quot;Force libx264&quot;, or choose .mp4 or .mkv.</source>
        <translation>Arquivos %1 não aceitam H.264, que &quot;Forçar libx264&quot; pede; eles aceitam imagem %2. Desmarque &quot;Forçar libx264&quot; ou escolha .mp4 ou .mkv.</translation>
    </message>
</context>
<context>
    <name>qor::FfmpegProgress</name>
    <message>
        <source>Step %1 of %2 · %3% · %4 left</source>
        <translation>Etapa %1 de %2 · %3% · faltam %4</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>Etapa %1 de %2</translation>
    </message>
    <message>
        <source>Step %1 of %2 · %3%</source>
        <translation>Etapa %1 de %2 · %3%</translation>
    </message>
    <message>
        <source>%1 · whole job: about %2 left</source>
        <translation>%1 · trabalho todo: faltam cerca de %2</translation>
    </message>
</context>
<context>
    <name>qor::Job</name>
    <message>
        <source>Reading %1...</source>
        <translation>Lendo %1...</translation>
    </message>
    <message>
        <source>%1 gave no answer within %2 s: the disk or network share it lies on does not respond. Check that it is still there, then try again.</source>
        <translation>%1 não respondeu em %2 s: o disco ou o compartilhamento de rede em que ele está não responde. Verifique se ele ainda está lá e tente de novo.</translation>
    </message>
    <message>
        <source>The disk or network share that %1 is saved on does not answer. The job waits for it: the file is either replaced whole or left as it was.</source>
        <translation>O disco ou compartilhamento de rede em que %1 está sendo salvo não responde. O trabalho espera por ele: o arquivo será substituído por inteiro ou ficará como estava.</translation>
    </message>
    <message>
        <source>Saving %1...</source>
        <translation>Salvando %1...</translation>
    </message>
    <message>
        <source>%1 had already been saved when the job was cancelled.</source>
        <translation>%1 já tinha sido salvo quando o trabalho foi cancelado.</translation>
    </message>
    <message>
        <source>Preparing to save %1...</source>
        <translation>Preparando para salvar %1...</translation>
    </message>
</context>
<context>
    <name>qor::JobHost</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 já existe. Substituir?</translation>
    </message>
    <message>
        <source>%1 could not be started: %2. Check that it may be run.</source>
        <translation>Não foi possível iniciar %1: %2. Verifique se ele pode ser executado.</translation>
    </message>
    <message>
        <source>Failed to execute %1 : %2</source>
        <translation>Falha ao executar %1 : %2</translation>
    </message>
    <message>
        <source>Checking the files...</source>
        <translation>Verificando os arquivos...</translation>
    </message>
</context>
<context>
    <name>qor::JobProgressView</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Stops the job that is reading its files</source>
        <translation>Para o trabalho que está lendo os arquivos</translation>
    </message>
    <message>
        <source>Job progress</source>
        <translation>Andamento do trabalho</translation>
    </message>
    <message>
        <source>How far the running step has got</source>
        <translation>Quanto da etapa em andamento já foi feito</translation>
    </message>
    <message>
        <source>The running step, its per cent and the time left</source>
        <translation>A etapa em andamento, sua porcentagem e o tempo que falta</translation>
    </message>
</context>
<context>
    <name>qor::Jobs</name>
    <message>
        <source>cannot read the result: %1.</source>
        <translation>não foi possível ler o resultado: %1.</translation>
    </message>
    <message>
        <source>cannot replace %1: %2.</source>
        <translation>não foi possível substituir %1: %2.</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 não é um arquivo.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 não existe.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 é uma pasta, não um arquivo.</translation>
    </message>
    <message>
        <source>%1 is a device, not a file.</source>
        <translation>%1 é um dispositivo, não um arquivo.</translation>
    </message>
    <message>
        <source>%1 is a pipe (FIFO), not a file.</source>
        <translation>%1 é um pipe (FIFO), não um arquivo.</translation>
    </message>
    <message>
        <source>%1 is a socket, not a file.</source>
        <translation>%1 é um socket, não um arquivo.</translation>
    </message>
    <message>
        <source>ffprobe could not be found (%1). It comes with ffmpeg: on Debian or Ubuntu, install it with &quot;sudo apt install ffmpeg&quot;, or put ffprobe beside ffmpeg. Without it no result can be checked, so no job starts.</source>
        <translation>O ffprobe não foi encontrado (%1). Ele vem com o ffmpeg: no Debian ou Ubuntu, instale com &quot;sudo apt install ffmpeg&quot;, ou coloque o ffprobe ao lado do ffmpeg. Sem ele nenhum resultado pode ser conferido, então nenhum trabalho começa.</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 falhou: %2</translation>
    </message>
    <message>
        <source>the output file was not written.</source>
        <translation>o arquivo de saída não foi gravado.</translation>
    </message>
    <message>
        <source>Joining videos...</source>
        <translation>Juntando vídeos...</translation>
    </message>
    <message>
        <source>the clips together</source>
        <translation>os clipes juntos</translation>
    </message>
    <message>
        <source>Adding watermark...</source>
        <translation>Colocando a marca d&apos;água...</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>Pronto!</translation>
    </message>
    <message>
        <source>Done! (%1)</source>
        <translation>Pronto! (%1)</translation>
    </message>
    <message>
        <source>only the first sound track fits in %1 files</source>
        <translation>só a primeira faixa de som cabe em arquivos %1</translation>
    </message>
    <message>
        <source>the subtitles do not fit in %1 files</source>
        <translation>as legendas não cabem em arquivos %1</translation>
    </message>
    <message>
        <source>the subtitles are left out: a clip&apos;s length is unknown</source>
        <translation>as legendas ficaram de fora: a duração de um clipe é desconhecida</translation>
    </message>
    <message>
        <source>subtitles made of pictures are left out</source>
        <translation>legendas feitas de imagens ficaram de fora</translation>
    </message>
    <message>
        <source>Reading subtitles...</source>
        <translation>Lendo as legendas...</translation>
    </message>
    <message>
        <source>%1 of %2 clips brought to %3x%4, %5 fps</source>
        <translation>%1 de %2 clipes ajustados para %3x%4, %5 fps</translation>
    </message>
    <message>
        <source>sound brought to %1</source>
        <translation>som ajustado para %1</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
    <message>
        <source>there are no videos to join.</source>
        <translation>não há vídeos para juntar.</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2).</source>
        <translation>não foi possível ler %1 (%2).</translation>
    </message>
    <message>
        <source>%1 holds no picture and no sound.</source>
        <translation>%1 não tem imagem nem som.</translation>
    </message>
    <message>
        <source>the length of %1 is unknown.</source>
        <translation>a duração de %1 é desconhecida.</translation>
    </message>
    <message>
        <source>none of the clips holds a picture.</source>
        <translation>nenhum dos clipes tem imagem.</translation>
    </message>
    <message>
        <source>the size &quot;%1&quot; is not understood, the clips keep their size</source>
        <translation>o tamanho &quot;%1&quot; não foi entendido, os clipes mantêm o tamanho deles</translation>
    </message>
    <message>
        <source>a watermark is asked for</source>
        <translation>foi pedida uma marca d&apos;água</translation>
    </message>
    <message>
        <source>a resize is asked for</source>
        <translation>foi pedido um redimensionamento</translation>
    </message>
    <message>
        <source>the name of %1 holds a line break</source>
        <translation>o nome de %1 tem uma quebra de linha</translation>
    </message>
    <message>
        <source>%1 files cannot hold the clips&apos; %2 as it is</source>
        <translation>arquivos %1 não aceitam o %2 dos clipes como está</translation>
    </message>
    <message>
        <source>the clips hold different streams</source>
        <translation>os clipes têm fluxos diferentes</translation>
    </message>
    <message>
        <source>the clips use different codecs</source>
        <translation>os clipes usam codecs diferentes</translation>
    </message>
    <message>
        <source>the clips differ in size</source>
        <translation>os clipes têm tamanhos diferentes</translation>
    </message>
    <message>
        <source>the clips differ in pixel shape</source>
        <translation>os clipes têm formatos de pixel diferentes</translation>
    </message>
    <message>
        <source>the clips are turned differently</source>
        <translation>os clipes estão girados de formas diferentes</translation>
    </message>
    <message>
        <source>the clips differ in frame rate</source>
        <translation>os clipes têm taxas de quadros diferentes</translation>
    </message>
    <message>
        <source>the clips differ in picture format</source>
        <translation>os clipes têm formatos de imagem diferentes</translation>
    </message>
    <message>
        <source>the clips differ in sound format</source>
        <translation>os clipes têm formatos de som diferentes</translation>
    </message>
    <message>
        <source>joined without re-encoding</source>
        <translation>unido sem recodificar</translation>
    </message>
    <message>
        <source>the other sound tracks could not be kept in %1</source>
        <translation>as outras faixas de som não puderam ser mantidas em %1</translation>
    </message>
    <message>
        <source>the subtitles could not be kept in %1</source>
        <translation>as legendas não puderam ser mantidas em %1</translation>
    </message>
    <message>
        <source>the text subtitles could not be kept in %1</source>
        <translation>as legendas de texto não puderam ser mantidas em %1</translation>
    </message>
    <message>
        <source>the picture subtitles could not be kept in %1</source>
        <translation>as legendas em imagem não puderam ser mantidas em %1</translation>
    </message>
    <message>
        <source>Extracting audio...</source>
        <translation>Extraindo o áudio...</translation>
    </message>
    <message>
        <source>Gererating sample...</source>
        <translation>Gerando a amostra...</translation>
    </message>
    <message>
        <source>Generating profile...</source>
        <translation>Gerando o perfil...</translation>
    </message>
    <message>
        <source>Cleaning audio...</source>
        <translation>Limpando o áudio...</translation>
    </message>
    <message>
        <source>Encoding audio...</source>
        <translation>Codificando o áudio...</translation>
    </message>
    <message>
        <source>Generating sample...</source>
        <translation>Gerando a amostra...</translation>
    </message>
    <message>
        <source>Joining audio + video...</source>
        <translation>Juntando áudio + vídeo...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no sound to clean.</source>
        <translation>&quot;%1&quot; não tem som para limpar.</translation>
    </message>
    <message>
        <source>the recording</source>
        <translation>a gravação</translation>
    </message>
    <message>
        <source>the folder %1 does not exist.</source>
        <translation>a pasta %1 não existe.</translation>
    </message>
    <message>
        <source>cannot write in %1: %2</source>
        <translation>não é possível gravar em %1: %2</translation>
    </message>
    <message>
        <source>there is no result to save.</source>
        <translation>não há resultado para salvar.</translation>
    </message>
    <message>
        <source>cannot replace %1 (error %2).</source>
        <translation>não foi possível substituir %1 (erro %2).</translation>
    </message>
    <message>
        <source>%1 cannot hold its %2 picture as it is</source>
        <translation>%1 não aceita a imagem %2 como ela está</translation>
    </message>
    <message>
        <source>the result has no picture.</source>
        <translation>o resultado não tem imagem.</translation>
    </message>
    <message>
        <source>the result has no sound.</source>
        <translation>o resultado não tem som.</translation>
    </message>
    <message>
        <source>the result is %1 long, %2 %3.</source>
        <translation>o resultado tem %1, e %2 tem %3.</translation>
    </message>
    <message>
        <source>The destination is the same file as an input: %1. Choose another destination.</source>
        <translation>O destino é o mesmo arquivo de uma entrada: %1. Escolha outro destino.</translation>
    </message>
    <message>
        <source>The destination is in this program&apos;s work folder: %1. Choose another destination.</source>
        <translation>O destino fica na pasta de trabalho deste programa: %1. Escolha outro destino.</translation>
    </message>
    <message>
        <source>Generating video...</source>
        <translation>Gerando o vídeo...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a still picture, not a video. Choose a video file.</source>
        <translation>&quot;%1&quot; é uma imagem parada, não um vídeo. Escolha um arquivo de vídeo.</translation>
    </message>
    <message>
        <source>the video</source>
        <translation>o vídeo</translation>
    </message>
    <message>
        <source>it is to be resized</source>
        <translation>ela vai ser redimensionada</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconhecida</translation>
    </message>
    <message>
        <source>The destination %1 is a folder. Choose a file as the destination.</source>
        <translation>O destino %1 é uma pasta. Escolha um arquivo como destino.</translation>
    </message>
    <message>
        <source>The destination %1 is a device. Choose a file as the destination.</source>
        <translation>O destino %1 é um dispositivo. Escolha um arquivo como destino.</translation>
    </message>
    <message>
        <source>The destination %1 is a pipe (FIFO). Choose a file as the destination.</source>
        <translation>O destino %1 é um pipe (FIFO). Escolha um arquivo como destino.</translation>
    </message>
    <message>
        <source>The destination %1 is a socket. Choose a file as the destination.</source>
        <translation>O destino %1 é um socket. Escolha um arquivo como destino.</translation>
    </message>
    <message>
        <source>The destination %1 is no plain file. Choose a file as the destination.</source>
        <translation>O destino %1 não é um arquivo comum. Escolha um arquivo como destino.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Cancelado.</translation>
    </message>
    <message>
        <source>picture joined without re-encoding, sound encoded again to stay in step</source>
        <translation>imagem juntada sem recodificar, som codificado de novo para ficar sincronizado</translation>
    </message>
    <message>
        <source>%1 of %2 clips deinterlaced</source>
        <translation>%1 de %2 clipes desentrelaçados</translation>
    </message>
    <message>
        <source>the interlaced picture was deinterlaced</source>
        <translation>a imagem entrelaçada foi desentrelaçada</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>estéreo</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>%1 kHz %2</source>
        <translation>%1 kHz %2</translation>
    </message>
    <message>
        <source>cleaned by ffmpeg&apos;s spectral cleaner at %1</source>
        <translation>limpo pelo limpador espectral do ffmpeg em %1</translation>
    </message>
    <message>
        <source>cleaned by sox&apos;s noise profile at %1</source>
        <translation>limpo pelo perfil de ruído do sox em %1</translation>
    </message>
    <message>
        <source>The suggestion for this recording is to leave it as it is. To clean it all the same, choose a cleaner other than &quot;Automatic&quot;.</source>
        <translation>A sugestão para esta gravação é deixá-la como está. Para limpá-la mesmo assim, escolha um limpador que não seja &quot;Automático&quot;.</translation>
    </message>
    <message>
        <source>the disk of %1 is too full for %2: %3 more room is needed (%4).</source>
        <translation>o disco de %1 está cheio demais para %2: é preciso mais %3 de espaço (%4).</translation>
    </message>
    <message>
        <source>cannot give the result the rights of the file it replaces: %1</source>
        <translation>não foi possível dar ao resultado as permissões do arquivo que ele substitui: %1</translation>
    </message>
    <message>
        <source>the result (%1)</source>
        <translation>o resultado (%1)</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>não foi possível abrir %1: %2</translation>
    </message>
    <message>
        <source>%1 was replaced or changed while the job ran, so it was left as it is and the result was not saved.</source>
        <translation>%1 foi substituído ou alterado enquanto a tarefa rodava; por isso ficou como estava e o resultado não foi salvo.</translation>
    </message>
    <message>
        <source>the disk of %1 is too full to hold the new %2 beside the old one, which is kept until the new one is complete: about %3 more room is needed (%4).</source>
        <translation>o disco de %1 está cheio demais para guardar o novo %2 ao lado do antigo, que é mantido até o novo ficar completo: é preciso cerca de mais %3 de espaço (%4).</translation>
    </message>
    <message>
        <source>the disk of %1 is too full for %2: about %3 more room is needed (%4).</source>
        <translation>o disco de %1 está cheio demais para %2: é preciso cerca de mais %3 de espaço (%4).</translation>
    </message>
    <message>
        <source>The result cannot be saved as .%1: ffmpeg has no encoder for AMR phone sound. Save it as .wav, .m4a or .mp3 instead.</source>
        <translation>O resultado não pode ser salvo como .%1: o ffmpeg não tem codificador para o som AMR de telefone. Salve-o como .wav, .m4a ou .mp3.</translation>
    </message>
    <message>
        <source>the result&apos;s length cannot be read, and the disk is full.</source>
        <translation>não foi possível ler a duração do resultado, e o disco está cheio.</translation>
    </message>
    <message>
        <source>the result&apos;s length cannot be read.</source>
        <translation>não foi possível ler a duração do resultado.</translation>
    </message>
    <message>
        <source>the result is %1 long, %2 %3: the disk is full.</source>
        <translation>o resultado tem %1, e %2 tem %3: o disco está cheio.</translation>
    </message>
    <message>
        <source>%1 ends in a dot or a blank, which Windows drops from file names. Rename the file.</source>
        <translation>%1 termina em ponto ou espaço, que o Windows tira dos nomes de arquivo. Renomeie o arquivo.</translation>
    </message>
    <message>
        <source>The destination %1 ends in a dot or a blank, which Windows drops from file names. Choose another name.</source>
        <translation>O destino %1 termina em ponto ou espaço, que o Windows tira dos nomes de arquivo. Escolha outro nome.</translation>
    </message>
    <message>
        <source>ffprobe could not be found (%1). It comes with ffmpeg: put ffprobe.exe in the ffmpeg\bin folder beside the program. Without it no result can be checked, so no job starts.</source>
        <translation>O ffprobe não foi encontrado (%1). Ele vem com o ffmpeg: coloque o ffprobe.exe na pasta ffmpeg\bin ao lado do programa. Sem ele nenhum resultado pode ser conferido, então nenhum trabalho começa.</translation>
    </message>
    <message>
        <source>Reading %1 failed: %2</source>
        <translation>A leitura de %1 falhou: %2</translation>
    </message>
    <message numerus="yes">
        <source>silence for %n clips without sound</source>
        <translation>
            <numerusform>silêncio para %n clipe sem som</numerusform>
            <numerusform>silêncio para %n clipes sem som</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>a black picture for %n clips without one</source>
        <translation>
            <numerusform>imagem preta para %n clipe sem imagem</numerusform>
            <numerusform>imagem preta para %n clipes sem imagem</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot join: %1</source>
        <translation>Não é possível juntar: %1</translation>
    </message>
    <message>
        <source>no lossless join: %1</source>
        <translation>não dá para juntar sem perdas: %1</translation>
    </message>
    <message>
        <source>the picture was re-encoded: %1</source>
        <translation>a imagem foi recodificada: %1</translation>
    </message>
    <message>
        <source>the result cannot be read, and the disk is full.</source>
        <translation>não foi possível ler o resultado, e o disco está cheio.</translation>
    </message>
    <message>
        <source>the result cannot be read.</source>
        <translation>não foi possível ler o resultado.</translation>
    </message>
    <message>
        <source>the result cannot be read: %1, and the disk is full.</source>
        <translation>não foi possível ler o resultado: %1, e o disco está cheio.</translation>
    </message>
    <message>
        <source>the result cannot be read: %1.</source>
        <translation>não foi possível ler o resultado: %1.</translation>
    </message>
    <message>
        <source>The cleaned sound may pass 4 GiB, more than a .%1 file can hold. Save it as .flac or .wav instead.</source>
        <translation>O som limpo pode passar de 4 GiB, mais do que um arquivo .%1 comporta. Salve-o como .flac ou .wav.</translation>
    </message>
</context>
<context>
    <name>qor::JoinJob</name>
    <message>
        <source>Reading the clips...</source>
        <translation>Lendo os vídeos...</translation>
    </message>
</context>
<context>
    <name>qor::JoinPage</name>
    <message>
        <source>You can join video files to a single video without opening a video editor!</source>
        <translation>Junte vários vídeos em um só, sem abrir um editor de vídeo!</translation>
    </message>
    <message>
        <source>Just add the videos and click to save the new...</source>
        <translation>É só adicionar os vídeos e clicar para salvar o novo...</translation>
    </message>
    <message>
        <source>Add videos...</source>
        <translation>Adicionar vídeos...</translation>
    </message>
    <message>
        <source>Join to single video</source>
        <translation>Juntar em um só vídeo</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Limpar a lista</translation>
    </message>
    <message>
        <source>Add a watermark to the joined video (this will be done automatically in a seperate step)</source>
        <translation>Colocar marca d&apos;água no vídeo unido (isso é feito automaticamente, em uma etapa separada)</translation>
    </message>
    <message>
        <source>The image is laid as set under &quot;Placement&quot; on the Watermark page.</source>
        <translation>A imagem é colocada como definido em &quot;Posição da marca&quot; na página Marca d&apos;água.</translation>
    </message>
    <message>
        <source>Load image...</source>
        <translation>Abrir imagem...</translation>
    </message>
    <message>
        <source>Clips that differ in size, frame rate or sound are fitted to the first clip.</source>
        <translation>Clipes com tamanho, taxa de quadros ou som diferentes são ajustados ao primeiro.</translation>
    </message>
    <message>
        <source>CHANGE THE FILENAME HERE FOR JOINED VIDEO.mp4</source>
        <translation>MUDE AQUI O NOME DO VÍDEO UNIDO.mp4</translation>
    </message>
    <message>
        <source>Keep the original quality when the clips match (no re-encoding)</source>
        <translation>Manter a qualidade original quando os clipes forem compatíveis (sem recodificar)</translation>
    </message>
    <message>
        <source>Add to queue</source>
        <translation>Pôr na fila</translation>
    </message>
    <message>
        <source>Watermark to add: (any size; a PNG with a transparent background looks best)</source>
        <translation>Marca d&apos;água: (qualquer tamanho; um PNG com fundo transparente fica melhor)</translation>
    </message>
    <message>
        <source>Add the videos to join first.</source>
        <translation>Primeiro adicione os vídeos que vai juntar.</translation>
    </message>
    <message>
        <source>Choose the watermark image, or untick &quot;Add a watermark&quot;.</source>
        <translation>Escolha a imagem da marca d&apos;água ou desmarque &quot;Colocar marca d&apos;água&quot;.</translation>
    </message>
    <message>
        <source>Chooses videos to add to the end of the list</source>
        <translation>Escolhe vídeos para pôr no fim da lista</translation>
    </message>
    <message>
        <source>Asks where to save, then joins the videos in the list&apos;s order</source>
        <translation>Pergunta onde salvar e depois junta os vídeos na ordem da lista</translation>
    </message>
    <message>
        <source>Removes every video from the list</source>
        <translation>Tira todos os vídeos da lista</translation>
    </message>
    <message>
        <source>Lays the picture below over the joined video</source>
        <translation>Coloca a imagem abaixo por cima do vídeo unido</translation>
    </message>
    <message>
        <source>The picture laid over the joined video</source>
        <translation>A imagem colocada por cima do vídeo unido</translation>
    </message>
    <message>
        <source>Chooses the picture to lay over the joined video</source>
        <translation>Escolhe a imagem que vai por cima do vídeo unido</translation>
    </message>
    <message>
        <source>Joins the clips as they are, faster and without loss, when they allow it</source>
        <translation>Junta os clipes como estão, mais rápido e sem perdas, quando eles permitem</translation>
    </message>
    <message>
        <source>Adds this join of the listed videos to the queue</source>
        <translation>Põe na fila esta junção dos vídeos da lista</translation>
    </message>
</context>
<context>
    <name>qor::JoinVideoList</name>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Mover para cima</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Mover para baixo</translation>
    </message>
    <message>
        <source>Videos to join</source>
        <translation>Vídeos que serão juntados</translation>
    </message>
    <message>
        <source>Joined from top to bottom. Ctrl+Up and Ctrl+Down move the selected videos; Delete removes them.</source>
        <translation>Juntados de cima para baixo. Ctrl+Seta para cima e Ctrl+Seta para baixo movem os vídeos selecionados; Delete os tira da lista.</translation>
    </message>
</context>
<context>
    <name>qor::MainWindow</name>
    <message>
        <source>Using temp dir: %1</source>
        <translation>Pasta temporária: %1</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Marca d&apos;água</translation>
    </message>
    <message>
        <source>Join videos</source>
        <translation>Juntar vídeos</translation>
    </message>
    <message>
        <source>Noise Removal</source>
        <translation>Remoção de ruído</translation>
    </message>
    <message>
        <source>User interface: the Qor Video Tools team // Backend: FFmpeg and Sox</source>
        <translation>Interface: a equipe do Qor Video Tools // Motor: FFmpeg e Sox</translation>
    </message>
    <message>
        <source>Progress, cancel and joining are here now. More will come if the crowdfunding campaign succeeds!</source>
        <translation>Progresso, cancelar e juntar vídeos já estão aqui. Virá mais se a campanha de financiamento coletivo der certo!</translation>
    </message>
    <message>
        <source>Enable experimental features</source>
        <translation>Ativar recursos experimentais</translation>
    </message>
    <message>
        <source>Open temporary directory...</source>
        <translation>Abrir a pasta temporária...</translation>
    </message>
    <message>
        <source>No web browser could be opened. The page is at:

%1</source>
        <translation>Nenhum navegador pôde ser aberto. A página está em:

%1</translation>
    </message>
    <message>
        <source>Experimental features activated</source>
        <translation>Recursos experimentais ativados</translation>
    </message>
    <message>
        <source>Current development options are enabled for this session. They may not work well in this version. Those function will be working in next versions of Qor Video Tools. Please donate if you believe these functions will be useful!</source>
        <translation>As opções em desenvolvimento estão ativadas nesta sessão. Elas podem não funcionar bem nesta versão e vão funcionar nas próximas versões do Qor Video Tools. Faça uma doação se você acha que esses recursos vão ser úteis!</translation>
    </message>
    <message>
        <source>A job is still running. Stop it and close the program?</source>
        <translation>Um trabalho ainda está em andamento. Parar e fechar o programa?</translation>
    </message>
    <message>
        <source>BR: Agora também em português!
O programa fala português quando
o sistema está em português.</source>
        <translation>EN: Now in English too!
The program speaks English when
the system is in another language.</translation>
    </message>
    <message>
        <source>Qor Video Tools banner</source>
        <translation>Faixa do Qor Video Tools</translation>
    </message>
    <message>
        <source>The program&apos;s name and its three tools</source>
        <translation>O nome do programa e suas três ferramentas</translation>
    </message>
</context>
<context>
    <name>qor::MediaProbe</name>
    <message>
        <source>ffprobe could not read it</source>
        <translation>o ffprobe não conseguiu ler</translation>
    </message>
    <message>
        <source>it holds no streams</source>
        <translation>ele não tem fluxos</translation>
    </message>
</context>
<context>
    <name>qor::NoiseExtras</name>
    <message>
        <source>Keep the original picture (no re-encoding)</source>
        <translation>Manter a imagem original (sem recodificar)</translation>
    </message>
    <message>
        <source>Use it</source>
        <translation>Usar</translation>
    </message>
    <message>
        <source>Cleaner:</source>
        <translation>Limpador:</translation>
    </message>
    <message>
        <source>Copies the video&apos;s picture as it is instead of encoding it again</source>
        <translation>Copia a imagem do vídeo como ela está, em vez de codificá-la de novo</translation>
    </message>
    <message>
        <source>Suggested removal value</source>
        <translation>Intensidade sugerida</translation>
    </message>
    <message>
        <source>The removal value suggested for this recording, and why</source>
        <translation>A intensidade da remoção sugerida para esta gravação, e por quê</translation>
    </message>
    <message>
        <source>What takes the noise out: sox&apos;s noise profile, ffmpeg&apos;s spectral cleaner, or the one suggested for this recording</source>
        <translation>O que tira o ruído: o perfil de ruído do sox, o limpador espectral do ffmpeg ou o sugerido para esta gravação</translation>
    </message>
    <message>
        <source>Cleaner</source>
        <translation>Limpador</translation>
    </message>
    <message>
        <source>Puts the suggested cleaner and removal value into their fields</source>
        <translation>Coloca o limpador e a intensidade da remoção sugeridos nos seus campos</translation>
    </message>
</context>
<context>
    <name>qor::NoiseFields</name>
    <message>
        <source>Type the removal value, a number from 0 to 1.</source>
        <translation>Digite o valor da remoção, um número de 0 a 1.</translation>
    </message>
    <message>
        <source>The removal value cannot be negative: type a number from 0 to 1.</source>
        <translation>O valor da remoção não pode ser negativo: digite um número de 0 a 1.</translation>
    </message>
    <message>
        <source>The removal value “%1” is not a number: type a number from 0 to 1, as 0.21.</source>
        <translation>O valor da remoção “%1” não é um número: digite um número de 0 a 1, como 0,21.</translation>
    </message>
    <message>
        <source>The removal value %1 is too large: type a number from 0 to 1.</source>
        <translation>O valor da remoção %1 é grande demais: digite um número de 0 a 1.</translation>
    </message>
</context>
<context>
    <name>qor::NoiseFinder</name>
    <message>
        <source>No steady noise-only stretch found.</source>
        <translation>Nenhum trecho só de ruído constante foi encontrado.</translation>
    </message>
    <message>
        <source>Noise-only stretch found: %1–%2 (%3 dB)</source>
        <translation>Trecho só de ruído encontrado: %1–%2 (%3 dB)</translation>
    </message>
    <message>
        <source>No steady noise-only stretch found: the sound in the pauses keeps changing (other voices, wind or music).</source>
        <translation>Nenhum trecho só de ruído constante foi encontrado: o som das pausas muda o tempo todo (outras vozes, vento ou música).</translation>
    </message>
</context>
<context>
    <name>qor::NoisePage</name>
    <message>
        <source>This tool removes noise from audio/video using ffmpeg and sox.</source>
        <translation>Esta ferramenta remove ruído de áudio/vídeo usando ffmpeg e sox.</translation>
    </message>
    <message>
        <source>Don&apos;t have an expensive microphone? Use this tool instead!</source>
        <translation>Não tem um microfone caro? Use esta ferramenta!</translation>
    </message>
    <message>
        <source>Source file (any audio or video supported by ffmpeg)</source>
        <translation>Arquivo de origem (qualquer áudio ou vídeo que o ffmpeg aceite)</translation>
    </message>
    <message>
        <source>Open file...</source>
        <translation>Abrir arquivo...</translation>
    </message>
    <message>
        <source>Destination file (change extension for conversion)</source>
        <translation>Arquivo de destino (mude a extensão para converter)</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Salvar como...</translation>
    </message>
    <message>
        <source>Delete temporary files once finished (recommended)</source>
        <translation>Apagar os arquivos temporários no final (recomendado)</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>Tipo de arquivo:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Áudio</translation>
    </message>
    <message>
        <source>Select the interval where there are only noise for profile generation:</source>
        <translation>Escolha o intervalo em que só há ruído, para gerar o perfil:</translation>
    </message>
    <message>
        <source>Noise start time:</source>
        <translation>Início do ruído:</translation>
    </message>
    <message>
        <source>Noise end time:</source>
        <translation>Fim do ruído:</translation>
    </message>
    <message>
        <source>Removal value:</source>
        <translation>Intensidade da remoção:</translation>
    </message>
    <message>
        <source>Remove noise!</source>
        <translation>Remover ruído!</translation>
    </message>
    <message>
        <source>Every common sound format works too: MP3, WAV, M4A, AAC, OGG, OPUS, FLAC...</source>
        <translation>Todos os formatos de som comuns também funcionam: MP3, WAV, M4A, AAC, OGG, OPUS, FLAC...</translation>
    </message>
    <message>
        <source>The sound stays in step with the picture; other sound tracks and subtitles are kept.</source>
        <translation>O som continua sincronizado com a imagem; outras faixas de som e legendas são mantidas.</translation>
    </message>
    <message>
        <source>Not sure where the noise is? Try &quot;Find the noise&quot; and &quot;Preview&quot; below.</source>
        <translation>Não sabe onde está o ruído? Experimente &quot;Achar o ruído&quot; e &quot;Ouvir prévia&quot; abaixo.</translation>
    </message>
    <message>
        <source>Video and audio files both work. A video&apos;s picture is encoded with the options at the right, or kept.</source>
        <translation>Funciona com arquivos de vídeo e de áudio. A imagem de um vídeo é codificada com as opções à direita, ou mantida como está.</translation>
    </message>
    <message>
        <source>Add to queue</source>
        <translation>Pôr na fila</translation>
    </message>
    <message>
        <source>Add files...</source>
        <translation>Adicionar arquivos...</translation>
    </message>
    <message>
        <source>Choose the recording first.</source>
        <translation>Primeiro escolha a gravação.</translation>
    </message>
    <message>
        <source>Choose where to save the cleaned file.</source>
        <translation>Escolha onde salvar o arquivo limpo.</translation>
    </message>
    <message>
        <source>The recording to take the noise out of</source>
        <translation>A gravação da qual o ruído será tirado</translation>
    </message>
    <message>
        <source>Chooses the recording to take the noise out of</source>
        <translation>Escolhe a gravação da qual o ruído será tirado</translation>
    </message>
    <message>
        <source>The name the cleaned recording is saved under</source>
        <translation>O nome com que a gravação limpa é salva</translation>
    </message>
    <message>
        <source>Chooses where to save the cleaned recording</source>
        <translation>Escolhe onde salvar a gravação limpa</translation>
    </message>
    <message>
        <source>Removes the job&apos;s work files from the temporary folder when it ends</source>
        <translation>Apaga os arquivos de trabalho da pasta temporária quando o trabalho termina</translation>
    </message>
    <message>
        <source>The source is a video: its picture is kept</source>
        <translation>O arquivo é um vídeo: a imagem é mantida</translation>
    </message>
    <message>
        <source>The source is sound only</source>
        <translation>O arquivo tem só som</translation>
    </message>
    <message>
        <source>Where the stretch with only the noise begins, as hours:minutes:seconds</source>
        <translation>Onde começa o trecho só com ruído, como horas:minutos:segundos</translation>
    </message>
    <message>
        <source>Where the stretch with only the noise ends, as hours:minutes:seconds</source>
        <translation>Onde termina o trecho só com ruído, como horas:minutos:segundos</translation>
    </message>
    <message>
        <source>How strongly the noise is taken out, from 0 to 1</source>
        <translation>Com que força o ruído é tirado, de 0 a 1</translation>
    </message>
    <message>
        <source>Starts taking the noise out of the recording</source>
        <translation>Começa a tirar o ruído da gravação</translation>
    </message>
    <message>
        <source>Adds this recording, with the page&apos;s settings, to the queue</source>
        <translation>Põe esta gravação na fila, com as configurações da página</translation>
    </message>
    <message>
        <source>Adds many recordings to the queue, each with the page&apos;s settings</source>
        <translation>Põe várias gravações na fila, cada uma com as configurações da página</translation>
    </message>
</context>
<context>
    <name>qor::NoisePreview</name>
    <message>
        <source>Cutting the noise sample…</source>
        <translation>Cortando a amostra de ruído…</translation>
    </message>
    <message>
        <source>Building the noise profile…</source>
        <translation>Montando o perfil do ruído…</translation>
    </message>
    <message>
        <source>Cutting the seconds to preview…</source>
        <translation>Cortando os segundos da prévia…</translation>
    </message>
    <message>
        <source>Cleaning the preview…</source>
        <translation>Limpando a prévia…</translation>
    </message>
    <message>
        <source>Nothing of the recording follows the noise stretch to preview.</source>
        <translation>Não há nada da gravação depois do trecho de ruído para a prévia.</translation>
    </message>
    <message>
        <source>The preview could not be made: %1</source>
        <translation>Não foi possível fazer a prévia: %1</translation>
    </message>
</context>
<context>
    <name>qor::NoiseStretch</name>
    <message>
        <source>The noise stretch %1 is silent: it holds no noise to take a profile of. Mark a stretch where only the noise can be heard.</source>
        <translation>O trecho de ruído %1 está em silêncio: não há ruído para tirar um perfil. Marque um trecho em que só se ouça o ruído.</translation>
    </message>
    <message>
        <source>The noise stretch %1 is %2 dB quieter than the pauses in the recording: it holds no noise to take a profile of. Mark a stretch where only the noise can be heard.</source>
        <translation>O trecho de ruído %1 está %2 dB mais baixo que as pausas da gravação: não há ruído para tirar um perfil. Marque um trecho em que só se ouça o ruído.</translation>
    </message>
    <message>
        <source>The noise end time (%1) must come after the noise start time (%2).</source>
        <translation>O fim do ruído (%1) precisa vir depois do início do ruído (%2).</translation>
    </message>
    <message>
        <source>The noise stretch %1–%2 lies outside the recording (%3 long).</source>
        <translation>O trecho de ruído %1–%2 fica fora da gravação (que tem %3).</translation>
    </message>
    <message>
        <source>Type the noise start time.</source>
        <translation>Digite o início do ruído.</translation>
    </message>
    <message>
        <source>Type the noise end time.</source>
        <translation>Digite o fim do ruído.</translation>
    </message>
    <message>
        <source>The noise start time cannot be negative.</source>
        <translation>O início do ruído não pode ser negativo.</translation>
    </message>
    <message>
        <source>The noise end time cannot be negative.</source>
        <translation>O fim do ruído não pode ser negativo.</translation>
    </message>
    <message>
        <source>The noise start time “%1” is not a time: type it as 00:01:05.5 or in seconds, as 65.5.</source>
        <translation>O início do ruído “%1” não é um tempo: digite como 00:01:05.5 ou em segundos, como 65.5.</translation>
    </message>
    <message>
        <source>The noise end time “%1” is not a time: type it as 00:01:05.5 or in seconds, as 65.5.</source>
        <translation>O fim do ruído “%1” não é um tempo: digite como 00:01:05.5 ou em segundos, como 65.5.</translation>
    </message>
</context>
<context>
    <name>qor::NoiseStrip</name>
    <message>
        <source>Find the noise</source>
        <translation>Achar o ruído</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Ouvir prévia</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>The preview was stopped.</source>
        <translation>A prévia foi interrompida.</translation>
    </message>
    <message>
        <source>Looking for the noise…</source>
        <translation>Procurando o ruído…</translation>
    </message>
    <message>
        <source>The preview has played.</source>
        <translation>A prévia terminou.</translation>
    </message>
    <message>
        <source>Playing the preview...</source>
        <translation>Tocando a prévia...</translation>
    </message>
    <message>
        <source>The preview could not be played: no sound device could be opened. Is the sound on?</source>
        <translation>Não foi possível tocar a prévia: nenhum dispositivo de som pôde ser aberto. O som está ligado?</translation>
    </message>
    <message>
        <source>The preview could not be played: ffplay is missing. On Debian or Ubuntu it comes with ffmpeg: sudo apt install ffmpeg.</source>
        <translation>Não foi possível tocar a prévia: falta o ffplay. No Debian ou Ubuntu ele vem com o ffmpeg: sudo apt install ffmpeg.</translation>
    </message>
    <message>
        <source>The preview could not be played (%1).</source>
        <translation>Não foi possível tocar a prévia (%1).</translation>
    </message>
    <message>
        <source>Looks for a stretch that holds only the noise and marks it</source>
        <translation>Procura um trecho que tenha só o ruído e o marca</translation>
    </message>
    <message>
        <source>Plays a few seconds cleaned as the job would clean them</source>
        <translation>Toca alguns segundos limpos do jeito que o trabalho limparia</translation>
    </message>
    <message>
        <source>Stops the preview</source>
        <translation>Para a prévia</translation>
    </message>
    <message>
        <source>Noise finder and preview messages</source>
        <translation>Mensagens da busca do ruído e da prévia</translation>
    </message>
    <message>
        <source>What the noise finder and the preview say</source>
        <translation>O que a busca do ruído e a prévia dizem</translation>
    </message>
    <message>
        <source>The preview could not be played: ffplay is missing. It comes with ffmpeg: put ffplay.exe in the ffmpeg\bin folder beside the program.</source>
        <translation>Não foi possível tocar a prévia: falta o ffplay. Ele vem com o ffmpeg: coloque o ffplay.exe na pasta ffmpeg\bin ao lado do programa.</translation>
    </message>
</context>
<context>
    <name>qor::OutputContainer</name>
    <message>
        <source>this kind of file</source>
        <translation>este tipo de arquivo</translation>
    </message>
    <message>
        <source>Theora or VP8</source>
        <translation>Theora ou VP8</translation>
    </message>
    <message>
        <source>VP8, VP9 or AV1</source>
        <translation>VP8, VP9 ou AV1</translation>
    </message>
    <message>
        <source>MPEG-1 or MPEG-2</source>
        <translation>MPEG-1 ou MPEG-2</translation>
    </message>
</context>
<context>
    <name>qor::PageContext</name>
    <message>
        <source>PNG images (*.png)|*.png|All files (*)|*</source>
        <translation>Imagens PNG (*.png)|*.png|Todos os arquivos (*)|*</translation>
    </message>
</context>
<context>
    <name>qor::PageWidgets</name>
    <message>
        <source>Opens this tool&apos;s help on the web, in English</source>
        <translation>Abre a ajuda desta ferramenta na web, em inglês</translation>
    </message>
    <message>
        <source>Opens this tool&apos;s help on the web, in Portuguese</source>
        <translation>Abre a ajuda desta ferramenta na web, em português</translation>
    </message>
</context>
<context>
    <name>qor::PlainMessages</name>
    <message>
        <source>&quot;%1&quot; is damaged or was never finished (a recording cut off?). Try another copy of it.</source>
        <translation>&quot;%1&quot; está danificado ou nunca foi terminado (uma gravação interrompida?). Tente outra cópia dele.</translation>
    </message>
    <message>
        <source>The file is damaged or was never finished (a recording cut off?). Try another copy of it.</source>
        <translation>O arquivo está danificado ou nunca foi terminado (uma gravação interrompida?). Tente outra cópia dele.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a video or sound file. Choose a media file.</source>
        <translation>&quot;%1&quot; não é um arquivo de vídeo nem de som. Escolha um arquivo de mídia.</translation>
    </message>
    <message>
        <source>The file is not a video or sound file. Choose a media file.</source>
        <translation>O arquivo não é de vídeo nem de som. Escolha um arquivo de mídia.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a sound file sox can read. Choose a media file.</source>
        <translation>&quot;%1&quot; não é um arquivo de som que o sox consiga ler. Escolha um arquivo de mídia.</translation>
    </message>
    <message>
        <source>The file is not a sound file sox can read. Choose a media file.</source>
        <translation>O arquivo não é de som que o sox consiga ler. Escolha um arquivo de mídia.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not there any more. Was it moved, renamed or deleted? Choose it again.</source>
        <translation>&quot;%1&quot; não está mais lá. Foi movido, renomeado ou apagado? Escolha de novo.</translation>
    </message>
    <message>
        <source>A file is not there any more. Was it moved, renamed or deleted? Choose it again.</source>
        <translation>Um arquivo não está mais lá. Foi movido, renomeado ou apagado? Escolha de novo.</translation>
    </message>
    <message>
        <source>You are not allowed to use &quot;%1&quot;. Check its permissions, or save to a folder of your own.</source>
        <translation>Você não tem permissão para usar &quot;%1&quot;. Confira as permissões ou salve em uma pasta sua.</translation>
    </message>
    <message>
        <source>A file or folder may not be used. Check its permissions, or save to a folder of your own.</source>
        <translation>Um arquivo ou pasta não pode ser usado. Confira as permissões ou salve em uma pasta sua.</translation>
    </message>
    <message>
        <source>The disk is full: &quot;%1&quot; could not be written. Free some room, or save to another disk.</source>
        <translation>O disco está cheio: não foi possível gravar &quot;%1&quot;. Libere espaço ou salve em outro disco.</translation>
    </message>
    <message>
        <source>The disk is full. Free some room, or save to another disk.</source>
        <translation>O disco está cheio. Libere espaço ou salve em outro disco.</translation>
    </message>
    <message>
        <source>%1 could not be started (%2). Check that it may be run.</source>
        <translation>Não foi possível iniciar o %1 (%2). Verifique se ele pode ser executado.</translation>
    </message>
    <message>
        <source>%1 is missing. On Debian or Ubuntu: sudo apt install %2. Or put it beside the program, as %3.</source>
        <translation>Falta o %1. No Debian ou Ubuntu: sudo apt install %2. Ou coloque-o ao lado do programa, como %3.</translation>
    </message>
    <message>
        <source>%1 is missing. Put %2 in the %3 folder beside the program.</source>
        <translation>Falta o %1. Coloque o %2 na pasta %3 ao lado do programa.</translation>
    </message>
</context>
<context>
    <name>qor::PlannedFeaturesPage</name>
    <message>
        <source>Ready now, free for everyone:
- Remove noise from audio and video
- Add a watermark to a video
- Join several clips into one video
- A progress indicator and a cancel button

Planned, free for everyone:
- Save every frame of a video as pictures
- An easy video size reducer

Pronto, grátis para todos:
- Remover ruído de áudio e vídeo
- Colocar marca d&apos;água em um vídeo
- Juntar vários clipes em um só vídeo
- Indicador de progresso e botão para cancelar

Planejado, grátis para todos:
- Salvar todos os quadros de um vídeo como imagens
- Um redutor de tamanho de vídeo fácil</source>
        <translation>Ready now, free for everyone:
- Remove noise from audio and video
- Add a watermark to a video
- Join several clips into one video
- A progress indicator and a cancel button

Planned, free for everyone:
- Save every frame of a video as pictures
- An easy video size reducer

Pronto, grátis para todos:
- Remover ruído de áudio e vídeo
- Colocar marca d&apos;água em um vídeo
- Juntar vários clipes em um só vídeo
- Indicador de progresso e botão para cancelar

Planejado, grátis para todos:
- Salvar todos os quadros de um vídeo como imagens
- Um redutor de tamanho de vídeo fácil</translation>
    </message>
    <message>
        <source>Only if the crowdfunding campaign brings support:
- A friendlier interface with simpler options
- A version for Mac OS X
- Perhaps a screen recorder with sound

Somente se a campanha de financiamento coletivo trouxer apoio:
- Uma interface mais amigável, com opções mais simples
- Uma versão para Mac OS X
- Talvez um gravador de tela com som</source>
        <translation>Only if the crowdfunding campaign brings support:
- A friendlier interface with simpler options
- A version for Mac OS X
- Perhaps a screen recorder with sound

Somente se a campanha de financiamento coletivo trouxer apoio:
- Uma interface mais amigável, com opções mais simples
- Uma versão para Mac OS X
- Talvez um gravador de tela com som</translation>
    </message>
    <message>
        <source>Planned features</source>
        <translation>O que terá</translation>
    </message>
    <message>
        <source>What the program does now and what is planned</source>
        <translation>O que o programa já faz e o que está planejado</translation>
    </message>
</context>
<context>
    <name>qor::Queue</name>
    <message>
        <source>%1 is read by another item of the queue. Choose another destination.</source>
        <translation>%1 é lido por outro item da fila. Escolha outro destino.</translation>
    </message>
    <message>
        <source>Another item of the queue writes over %1, which this one reads.</source>
        <translation>Outro item da fila grava por cima de %1, que este item lê.</translation>
    </message>
    <message>
        <source>%1 of %2 · %3 % · %4 left</source>
        <translation>%1 de %2 · %3 % · faltam %4</translation>
    </message>
    <message>
        <source>%1 of %2 · %3 %</source>
        <translation>%1 de %2 · %3 %</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Aguardando</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Lendo</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Needs you</source>
        <translation>Precisa de você</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Em andamento</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Falhou</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Marca d&apos;água</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Junção</translation>
    </message>
    <message>
        <source>Noise removal</source>
        <translation>Remoção de ruído</translation>
    </message>
    <message numerus="yes">
        <source>%n clips into %1</source>
        <translation>
            <numerusform>%n clipe em %1</numerusform>
            <numerusform>%n clipes em %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Joins %n clips: %1.</source>
        <translation>
            <numerusform>Junta %n clipe: %1.</numerusform>
            <numerusform>Junta %n clipes: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Tarefa</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Situação</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>This file has no sound.</source>
        <translation>Este arquivo não tem som.</translation>
    </message>
    <message>
        <source>Passed over: %1 already exists.</source>
        <translation>Pulado: %1 já existe.</translation>
    </message>
    <message>
        <source>Not cleaned: the suggestion for this recording is to leave it as it is.</source>
        <translation>Não limpo: a sugestão para esta gravação é deixá-la como está.</translation>
    </message>
    <message>
        <source>Lays %1 over every frame of %2.</source>
        <translation>Coloca %1 sobre cada quadro de %2.</translation>
    </message>
    <message>
        <source>Then lays %1 over the joined video.</source>
        <translation>Depois coloca %1 sobre o vídeo juntado.</translation>
    </message>
    <message>
        <source>Takes the noise out of %1.</source>
        <translation>Tira o ruído de %1.</translation>
    </message>
    <message>
        <source>Noise-only stretch: %1 to %2.</source>
        <translation>Trecho só de ruído: de %1 a %2.</translation>
    </message>
    <message>
        <source>Removal value: %1.</source>
        <translation>Valor da remoção: %1.</translation>
    </message>
    <message>
        <source>Writes %1.</source>
        <translation>Grava %1.</translation>
    </message>
</context>
<context>
    <name>qor::QueueHost</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 já existe. Substituir?</translation>
    </message>
    <message numerus="yes">
        <source>%n of the queue&apos;s destinations already exist:</source>
        <translation>
            <numerusform>%n destino da fila já existe:</numerusform>
            <numerusform>%n destinos da fila já existem:</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Substituir todos</translation>
    </message>
    <message>
        <source>Skip those</source>
        <translation>Pular esses</translation>
    </message>
    <message>
        <source>Ask each time</source>
        <translation>Perguntar a cada vez</translation>
    </message>
    <message numerus="yes">
        <source>The queue of the last session has %n items, %1 of them not finished. Take it up again?</source>
        <translation>
            <numerusform>A fila da última sessão tem %n item, %1 deles não concluído. Retomá-la?</numerusform>
            <numerusform>A fila da última sessão tem %n itens, %1 deles não concluídos. Retomá-la?</numerusform>
        </translation>
    </message>
    <message>
        <source>Done: %1. Failed: %2. Cancelled or passed over: %3.</source>
        <translation>Concluídos: %1. Com falha: %2. Cancelados ou pulados: %3.</translation>
    </message>
    <message>
        <source>The queue was stopped</source>
        <translation>A fila foi parada</translation>
    </message>
    <message>
        <source>The queue has ended</source>
        <translation>A fila terminou</translation>
    </message>
</context>
<context>
    <name>qor::QueuePage</name>
    <message>
        <source>Many files through each job, one after another.</source>
        <translation>Muitos arquivos em cada tarefa, um depois do outro.</translation>
    </message>
    <message>
        <source>Add items with &quot;Add to queue&quot; on each page, or many files with &quot;Add files...&quot;.</source>
        <translation>Adicione itens com &quot;Pôr na fila&quot; em cada página, ou muitos arquivos com &quot;Adicionar arquivos...&quot;.</translation>
    </message>
    <message>
        <source>Start queue</source>
        <translation>Iniciar a fila</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Descer</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Tentar de novo</translation>
    </message>
    <message>
        <source>Mark the noise...</source>
        <translation>Marcar o ruído...</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Mostrar na pasta</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Removal value of the noise items:</source>
        <translation>Valor da remoção dos itens de ruído:</translation>
    </message>
    <message>
        <source>The noise page&apos;s value</source>
        <translation>O valor da página de ruído</translation>
    </message>
    <message>
        <source>Each file&apos;s suggestion</source>
        <translation>A sugestão de cada arquivo</translation>
    </message>
    <message>
        <source>Save added files in:</source>
        <translation>Salvar os arquivos adicionados em:</translation>
    </message>
    <message>
        <source>the folder of each source</source>
        <translation>a pasta de cada original</translation>
    </message>
    <message>
        <source>Choose folder...</source>
        <translation>Escolher pasta...</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>Fila</translation>
    </message>
    <message>
        <source>Save added files in</source>
        <translation>Salvar os arquivos adicionados em</translation>
    </message>
    <message>
        <source>Queue items</source>
        <translation>Itens da fila</translation>
    </message>
    <message>
        <source>The files waiting, running and done, with each one&apos;s job, state and result</source>
        <translation>Os arquivos à espera, em andamento e prontos, com a tarefa, a situação e o resultado de cada um</translation>
    </message>
    <message>
        <source>Runs the ready items one after another</source>
        <translation>Executa os itens prontos, um após o outro</translation>
    </message>
    <message>
        <source>Stops the queue once the running item has ended</source>
        <translation>Para a fila quando o item em andamento terminar</translation>
    </message>
    <message>
        <source>Cancels the running item and stops the queue</source>
        <translation>Cancela o item em andamento e para a fila</translation>
    </message>
    <message>
        <source>Moves the selected items one place earlier</source>
        <translation>Move os itens selecionados uma posição para cima</translation>
    </message>
    <message>
        <source>Moves the selected items one place later</source>
        <translation>Move os itens selecionados uma posição para baixo</translation>
    </message>
    <message>
        <source>Takes the selected items out of the queue</source>
        <translation>Tira os itens selecionados da fila</translation>
    </message>
    <message>
        <source>Puts the selected failed or cancelled items back in the queue</source>
        <translation>Devolve à fila os itens selecionados que falharam ou foram cancelados</translation>
    </message>
    <message>
        <source>Opens the selected recording on the noise page to mark its noise by hand</source>
        <translation>Abre a gravação selecionada na página de ruído para marcar o ruído à mão</translation>
    </message>
    <message>
        <source>Shows the selected item&apos;s result in its folder</source>
        <translation>Mostra o resultado do item selecionado na pasta dele</translation>
    </message>
    <message>
        <source>Opens the selected item&apos;s result</source>
        <translation>Abre o resultado do item selecionado</translation>
    </message>
    <message>
        <source>Which removal value each noise item is cleaned with</source>
        <translation>Com qual intensidade de remoção cada item de ruído é limpo</translation>
    </message>
    <message>
        <source>Where the files added with &quot;Add files...&quot; are saved; empty: beside each source</source>
        <translation>Onde são salvos os arquivos adicionados com &quot;Adicionar arquivos...&quot;; vazio: ao lado de cada original</translation>
    </message>
    <message>
        <source>Chooses the folder the added files are saved in</source>
        <translation>Escolhe a pasta em que os arquivos adicionados são salvos</translation>
    </message>
</context>
<context>
    <name>qor::QueueStatusView</name>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Stop the queue once the running item has ended</source>
        <translation>Parar a fila quando o item em andamento terminar</translation>
    </message>
    <message>
        <source>Cancel the running item and stop the queue</source>
        <translation>Cancelar o item em andamento e parar a fila</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>Queue progress</source>
        <translation>Progresso da fila</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>qor::RemovalSuggestion</name>
    <message>
        <source>Suggested for this recording: no cleaning (speech %1 dB above the noise: cleaning would take more of the voice than of the noise)</source>
        <translation>Sugerido para esta gravação: não limpar (fala %1 dB acima do ruído: a limpeza tiraria mais da voz do que do ruído)</translation>
    </message>
    <message>
        <source>speech %1 dB below the noise</source>
        <translation>fala %1 dB abaixo do ruído</translation>
    </message>
    <message>
        <source>speech %1 dB above the noise</source>
        <translation>fala %1 dB acima do ruído</translation>
    </message>
    <message>
        <source>the noise cycles on and off, so a profile of one stretch would not fit the rest</source>
        <translation>o ruído liga e desliga, então o perfil de um só trecho não serviria para o resto</translation>
    </message>
    <message>
        <source>the noise comes in bursts, so a profile of one stretch would not fit the rest</source>
        <translation>o ruído vem em rajadas, então o perfil de um só trecho não serviria para o resto</translation>
    </message>
    <message>
        <source>the noise crackles, so a profile of one stretch would not fit the rest and a light touch keeps the voice</source>
        <translation>o ruído crepita, então o perfil de um só trecho não serviria para o resto, e um toque leve preserva a voz</translation>
    </message>
    <message>
        <source>very light</source>
        <translation>muito leve</translation>
    </message>
    <message>
        <source>light</source>
        <translation>leve</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>médio</translation>
    </message>
    <message>
        <source>strong</source>
        <translation>forte</translation>
    </message>
    <message>
        <source>Suggested for this recording: %1, %2 (%3)</source>
        <translation>Sugerido para esta gravação: %1, %2 (%3)</translation>
    </message>
</context>
<context>
    <name>qor::ResultBar</name>
    <message>
        <source>Show in folder</source>
        <translation>Mostrar na pasta</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Details...</source>
        <translation>Detalhes...</translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation>Salvo: %1</translation>
    </message>
    <message>
        <source>Saved file</source>
        <translation>Arquivo salvo</translation>
    </message>
    <message>
        <source>The name of the file the last job made</source>
        <translation>O nome do arquivo que o último trabalho gerou</translation>
    </message>
    <message>
        <source>Opens the folder that holds the file the job made</source>
        <translation>Abre a pasta onde está o arquivo que o trabalho gerou</translation>
    </message>
    <message>
        <source>Opens the file the job made in its usual program</source>
        <translation>Abre o arquivo que o trabalho gerou no programa de costume</translation>
    </message>
    <message>
        <source>Shows the tool&apos;s own words about the failure</source>
        <translation>Mostra o que a própria ferramenta disse sobre a falha</translation>
    </message>
    <message>
        <source>No file manager could open the folder %1.</source>
        <translation>Nenhum gerenciador de arquivos conseguiu abrir a pasta %1.</translation>
    </message>
    <message>
        <source>No program could open %1. Open it from its folder with a program that plays it.</source>
        <translation>Nenhum programa conseguiu abrir %1. Abra-o pela pasta com um programa que o reproduza.</translation>
    </message>
</context>
<context>
    <name>qor::SoundPlayer</name>
    <message>
        <source>ffplay could not play the preview.</source>
        <translation>O ffplay não conseguiu tocar a prévia.</translation>
    </message>
    <message>
        <source>ffplay could not play the preview: %1</source>
        <translation>O ffplay não conseguiu tocar a prévia: %1</translation>
    </message>
</context>
<context>
    <name>qor::StatusArea</name>
    <message>
        <source>Status</source>
        <translation>Situação</translation>
    </message>
    <message>
        <source>What the running or last job says</source>
        <translation>O que diz o trabalho em andamento ou o último</translation>
    </message>
</context>
<context>
    <name>qor::StatusLine</name>
    <message>
        <source> Please DO NOT CLOSE this window! Press Q in the black screen to cancel.</source>
        <translation> NÃO FECHE esta janela! Aperte Q na tela preta para cancelar.</translation>
    </message>
</context>
<context>
    <name>qor::ToolRun</name>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>Não foi possível iniciar %1: %2</translation>
    </message>
    <message>
        <source>%1 ended successfully.</source>
        <translation>%1 terminou com sucesso.</translation>
    </message>
    <message>
        <source>%1 ended with exit code %2.</source>
        <translation>%1 terminou com o código de saída %2.</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 travou.</translation>
    </message>
    <message>
        <source>%1 was cancelled.</source>
        <translation>%1 foi cancelado.</translation>
    </message>
    <message>
        <source>%1 gave no answer within %2 s.</source>
        <translation>%1 não respondeu em %2 s.</translation>
    </message>
    <message>
        <source>%1 (process %2) did not end when it was killed: it is waiting for a disk or network share that does not answer. The system ends it when that answers or is taken away.</source>
        <translation>%1 (processo %2) não terminou ao ser encerrado à força: ele está esperando por um disco ou compartilhamento de rede que não responde. O sistema o encerra quando este responder ou for removido.</translation>
    </message>
</context>
<context>
    <name>qor::Tools</name>
    <message>
        <source>%1 %2 is too old: version %3 or later is needed.</source>
        <translation>%1 %2 é antigo demais: é preciso a versão %3 ou mais recente.</translation>
    </message>
</context>
<context>
    <name>qor::WatermarkPage</name>
    <message>
        <source>This function adds a watermark to your entire video.</source>
        <translation>Esta função coloca uma marca d&apos;água no vídeo inteiro.</translation>
    </message>
    <message>
        <source>Protect your work, show your brand... With a watermark!</source>
        <translation>Proteja seu trabalho, mostre sua marca... Com uma marca d&apos;água!</translation>
    </message>
    <message>
        <source>Original video file:</source>
        <translation>Vídeo original:</translation>
    </message>
    <message>
        <source>Open file...</source>
        <translation>Abrir arquivo...</translation>
    </message>
    <message>
        <source>Save new video as:</source>
        <translation>Salvar o novo vídeo como:</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Salvar como...</translation>
    </message>
    <message>
        <source>Load image...</source>
        <translation>Abrir imagem...</translation>
    </message>
    <message>
        <source>Create watermarked video!</source>
        <translation>Criar vídeo com marca d&apos;água!</translation>
    </message>
    <message>
        <source>DEV. VERSION WARNING: WORK IN PROGRESS</source>
        <translation>AVISO DE VERSÃO DE DESENVOLVIMENTO: EM ANDAMENTO</translation>
    </message>
    <message>
        <source>THE FINAL FILE SIZE MAYBE HIGHER THAN INPUT. TRY TO CHANGE QUALITY SETTING A LITTLE BIT.</source>
        <translation>O ARQUIVO FINAL PODE FICAR MAIOR QUE O ORIGINAL. TENTE MUDAR UM POUCO A QUALIDADE.</translation>
    </message>
    <message>
        <source>INSTEAD OF DEFAULT, SELEC PRESET &quot;SLOW&quot; AND QUALITY ABOVE 23.</source>
        <translation>EM VEZ DO PADRÃO, ESCOLHA A PREDEFINIÇÃO &quot;SLOW&quot; E QUALIDADE ACIMA DE 23.</translation>
    </message>
    <message>
        <source>Add to queue</source>
        <translation>Pôr na fila</translation>
    </message>
    <message>
        <source>Add files...</source>
        <translation>Adicionar arquivos...</translation>
    </message>
    <message>
        <source>Watermark to add: (any size; a PNG with a transparent background looks best)</source>
        <translation>Marca d&apos;água: (qualquer tamanho; um PNG com fundo transparente fica melhor)</translation>
    </message>
    <message>
        <source>Choose the video first.</source>
        <translation>Primeiro escolha o vídeo.</translation>
    </message>
    <message>
        <source>Choose where to save the new video.</source>
        <translation>Escolha onde salvar o novo vídeo.</translation>
    </message>
    <message>
        <source>Choose the image to lay on the video.</source>
        <translation>Escolha a imagem que vai por cima do vídeo.</translation>
    </message>
    <message>
        <source>The video to add the watermark to</source>
        <translation>O vídeo que vai receber a marca d&apos;água</translation>
    </message>
    <message>
        <source>Chooses the video to add the watermark to</source>
        <translation>Escolhe o vídeo que vai receber a marca d&apos;água</translation>
    </message>
    <message>
        <source>The name the watermarked video is saved under</source>
        <translation>O nome com que o vídeo com marca d&apos;água é salvo</translation>
    </message>
    <message>
        <source>Chooses where to save the watermarked video</source>
        <translation>Escolhe onde salvar o vídeo com marca d&apos;água</translation>
    </message>
    <message>
        <source>The picture laid over the video</source>
        <translation>A imagem colocada por cima do vídeo</translation>
    </message>
    <message>
        <source>Chooses the picture to lay over the video</source>
        <translation>Escolhe a imagem que vai por cima do vídeo</translation>
    </message>
    <message>
        <source>Starts making the watermarked video</source>
        <translation>Começa a fazer o vídeo com marca d&apos;água</translation>
    </message>
    <message>
        <source>Adds this video, with the page&apos;s settings, to the queue</source>
        <translation>Põe este vídeo na fila, com as configurações da página</translation>
    </message>
    <message>
        <source>Adds many videos to the queue, each with the page&apos;s image and placement</source>
        <translation>Põe vários vídeos na fila, cada um com a imagem e a posição da página</translation>
    </message>
</context>
<context>
    <name>qor::WatermarkPlacement</name>
    <message>
        <source>Top left</source>
        <translation>Em cima, à esquerda</translation>
    </message>
    <message>
        <source>Top centre</source>
        <translation>Em cima, no centro</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Em cima, à direita</translation>
    </message>
    <message>
        <source>Middle left</source>
        <translation>No meio, à esquerda</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>No centro</translation>
    </message>
    <message>
        <source>Middle right</source>
        <translation>No meio, à direita</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Embaixo, à esquerda</translation>
    </message>
    <message>
        <source>Bottom centre</source>
        <translation>Embaixo, no centro</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Embaixo, à direita</translation>
    </message>
    <message>
        <source>Cannot add the watermark: %1 is not a picture ffmpeg can read%2</source>
        <translation>Não é possível colocar a marca d&apos;água: %1 não é uma imagem que o ffmpeg consiga ler%2</translation>
    </message>
    <message>
        <source>Cannot add the watermark: %1 is not a picture ffmpeg can read.</source>
        <translation>Não é possível colocar a marca d&apos;água: %1 não é uma imagem que o ffmpeg consiga ler.</translation>
    </message>
    <message>
        <source>The image is larger than the video: only part of it will show. Choose a size to fit it.</source>
        <translation>A imagem é maior que o vídeo: só uma parte dela vai aparecer. Escolha um tamanho que caiba.</translation>
    </message>
    <message>
        <source>The image is larger than the video: only its top-left part will show. Choose a size to fit it.</source>
        <translation>A imagem é maior que o vídeo: só o canto de cima à esquerda vai aparecer. Escolha um tamanho que caiba.</translation>
    </message>
    <message>
        <source>The image has no transparency and covers more than a quarter of the picture: it will hide that part of the video. Choose a smaller size or a lower opacity to see through it.</source>
        <translation>A imagem não tem transparência e cobre mais de um quarto da imagem do vídeo: ela vai esconder essa parte. Escolha um tamanho menor ou uma opacidade menor para ver através dela.</translation>
    </message>
</context>
<context>
    <name>qor::WatermarkPlacementBox</name>
    <message>
        <source>Where the image goes: a corner, the middle of an edge or the centre.</source>
        <translation>Onde a imagem fica: um canto, o meio de uma borda ou o centro.</translation>
    </message>
    <message>
        <source> % of height</source>
        <translation> % da altura</translation>
    </message>
    <message>
        <source>Space between the image and the edges it sits against, in per cent of the video&apos;s height, so it looks the same at any size.</source>
        <translation>Espaço entre a imagem e as bordas em que ela encosta, em porcentagem da altura do vídeo, para ficar igual em qualquer tamanho.</translation>
    </message>
    <message>
        <source> % of width</source>
        <translation> % da largura</translation>
    </message>
    <message>
        <source>&quot;As the image is&quot; lays it at its own size; a per cent makes it that part of the video&apos;s width, its shape kept.</source>
        <translation>&quot;Tamanho original&quot; coloca a imagem no tamanho dela; uma porcentagem a deixa com essa parte da largura do vídeo, mantendo a proporção.</translation>
    </message>
    <message>
        <source>As the image is</source>
        <translation>Tamanho original</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>100 % lays the image as it is; lower values let the video show through it.</source>
        <translation>100 % coloca a imagem como ela é; valores menores deixam o vídeo aparecer através dela.</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Posição:</translation>
    </message>
    <message>
        <source>Margin:</source>
        <translation>Margem:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamanho:</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacidade:</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>Posição da marca</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posição</translation>
    </message>
</context>
<context>
    <name>qor::WatermarkPreview</name>
    <message>
        <source>The video &quot;%1&quot; cannot be read.</source>
        <translation>Não foi possível ler o vídeo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The video &quot;%1&quot; cannot be read (%2).</source>
        <translation>Não foi possível ler o vídeo &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>The video holds no picture to lay the image on.</source>
        <translation>O vídeo não tem imagem para colocar a marca d&apos;água por cima.</translation>
    </message>
    <message>
        <source>ffmpeg made no picture at that time.</source>
        <translation>o ffmpeg não gerou imagem nesse momento.</translation>
    </message>
    <message>
        <source>The preview could not be made: %1</source>
        <translation>Não foi possível fazer a prévia: %1</translation>
    </message>
</context>
<context>
    <name>qor::WatermarkPreviewView</name>
    <message>
        <source>The time of the frame shown</source>
        <translation>O tempo do quadro mostrado</translation>
    </message>
    <message>
        <source>The preview shows here once a video and an image are chosen.</source>
        <translation>A prévia aparece aqui quando um vídeo e uma imagem forem escolhidos.</translation>
    </message>
    <message>
        <source>Making the preview...</source>
        <translation>Fazendo a prévia...</translation>
    </message>
    <message>
        <source>The preview could not be made: ffmpeg&apos;s picture cannot be read.</source>
        <translation>Não foi possível fazer a prévia: a imagem do ffmpeg não pôde ser lida.</translation>
    </message>
    <message>
        <source>Preview time</source>
        <translation>Tempo da prévia</translation>
    </message>
    <message>
        <source>Watermark preview</source>
        <translation>Prévia da marca d&apos;água</translation>
    </message>
    <message>
        <source>A frame of the video with the image laid on it as the job will</source>
        <translation>Um quadro do vídeo com a imagem colocada por cima, como o trabalho fará</translation>
    </message>
</context>
<context>
    <name>qor::WaveformReader</name>
    <message>
        <source>ffmpeg could not read the sound of this file: %1</source>
        <translation>O ffmpeg não conseguiu ler o som deste arquivo: %1</translation>
    </message>
</context>
<context>
    <name>qor::WaveformView</name>
    <message>
        <source>Drag across a stretch that holds only the noise.</source>
        <translation>Arraste sobre um trecho que tenha só o ruído.</translation>
    </message>
    <message>
        <source>Reading the sound… %1%</source>
        <translation>Lendo o som… %1%</translation>
    </message>
    <message>
        <source>Reading the sound…</source>
        <translation>Lendo o som…</translation>
    </message>
    <message>
        <source>This file has no sound.</source>
        <translation>Este arquivo não tem som.</translation>
    </message>
    <message>
        <source>Waveform of the recording</source>
        <translation>Forma de onda da gravação</translation>
    </message>
    <message>
        <source>Marks the stretch that holds only the noise. Left and Right move the mark; Shift+Left and Shift+Right make it narrower or wider.</source>
        <translation>Marca o trecho que tem só o ruído. Seta para a esquerda e para a direita movem a marca; com Shift, ela fica mais estreita ou mais larga.</translation>
    </message>
</context>
<context>
    <name>qor::cli::CliRun</name>
    <message>
        <source>The manifest %1 cannot be written: %2.</source>
        <translation>O manifesto %1 não pode ser gravado: %2.</translation>
    </message>
    <message>
        <source>Skipped: %1 exists.</source>
        <translation>Pulado: %1 já existe.</translation>
    </message>
    <message>
        <source>%1 already exists: --overwrite replaces it, --skip-existing skips it.</source>
        <translation>%1 já existe: --overwrite o substitui, --skip-existing o pula.</translation>
    </message>
    <message>
        <source>Dry run: nothing was run.</source>
        <translation>Simulação: nada foi executado.</translation>
    </message>
</context>
</TS>
