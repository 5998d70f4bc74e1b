// Board square tinted towards white.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

void main()
{
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(mix(c.rgb, vec3(c.a), 0.55), c.a);
}
